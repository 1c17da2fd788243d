#pragma once
// The name of the person the program runs for: the full name of the account
// when it has one, else its login name; empty when neither is known.
#include <string>

namespace tesselino {

std::string AccountName();

}  // namespace tesselino
