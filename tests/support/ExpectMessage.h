#pragma once
// One check for a shown message box: every field given is compared, the
// others are left alone. A failure names the test's line, not this file's.
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <source_location>
#include <string>

namespace tesselino::testing {

struct ExpectedMessage {
    std::optional<std::string> caption{};
    std::optional<std::string> text{};
    std::optional<MessageIcon> icon{};
    std::optional<MessageButtons> buttons{};
    std::optional<DialogAnswer> defaultButton{};
};

inline void ExpectMessage(const ShownMessage& shown, const ExpectedMessage& expected,
                          std::source_location where = std::source_location::current())
{
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "message box");
    if (expected.caption) {
        EXPECT_EQ(shown.caption, *expected.caption);
    }
    if (expected.text) {
        EXPECT_EQ(shown.text, *expected.text);
    }
    if (expected.icon) {
        EXPECT_EQ(shown.icon, *expected.icon);
    }
    if (expected.buttons) {
        EXPECT_EQ(shown.buttons, *expected.buttons);
    }
    if (expected.defaultButton) {
        EXPECT_EQ(shown.defaultButton, *expected.defaultButton);
    }
}

}  // namespace tesselino::testing
