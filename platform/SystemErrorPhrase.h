#pragma once
// What a system error number means, for the player.
#include <string>

namespace tesselino {

// The errno as a German phrase without a full stop ("Der Datenträger ist
// schreibgeschützt"); an unknown number is named.
std::string SystemErrorPhrase(int error);

}  // namespace tesselino
