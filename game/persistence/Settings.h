#pragma once
// The game's settings: string values under the current user's key
// Software\Morvan-Software\Puzzle\Daten. Every access opens the key anew (creating it
// when missing); nothing is cached. Numbers and colours are stored as decimal
// text, a colour as its Windows colour value (red in the lowest byte).
//
// A value that is missing, empty, or (for numbers) no valid decimal whole
// number counts as not set; the typed readers then give the default.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Problem.h"
#include "platform/RegistryText.h"

namespace tesselino {

inline constexpr std::string_view kSettingsKey = "Software\\Morvan-Software\\Puzzle\\Daten";

// The stored text; empty when the value is missing or the key cannot be read.
std::string ReadSetting(std::string_view name);
// The message names the value and why it could not be written.
Result<void> WriteSetting(std::string_view name, std::string_view text);
// Several values in one write of the key: all are saved or none.
Result<void> WriteSettings(std::span<const RegistryValue> values);
// What the player reads when a value could not be written.
std::string CannotWriteSettingMessage(std::string_view name);

// The text used when a setting is not set; paths lie in the program folder.
// Empty for names the game does not know.
std::string SettingDefault(std::string_view name);

// Stored text, or the default when not set.
std::string ReadTextSetting(std::string_view name);
int ReadIntSetting(std::string_view name, int fallback);
int ReadIntSetting(std::string_view name);  // falls back to SettingDefault
std::uint32_t ReadColourSetting(std::string_view name, std::uint32_t fallback);
std::uint32_t ReadColourSetting(std::string_view name);
Result<void> WriteIntSetting(std::string_view name, int value);

// An optional sign and decimal digits that fit in 32 bits; anything else is none.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace tesselino
