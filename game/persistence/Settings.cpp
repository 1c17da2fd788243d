/*
 * Reads and writes the game's settings as text values in the current user's registry key, opening
 * the key again on each call. ReadSetting and the write functions do the registry work. The typed
 * readers call ParseDecimal on the stored text and fall back to a caller's value or to the
 * kDefaults table when it yields nothing. SettingDefault resolves table entries marked
 * inProgramFolder against ProgramFolder().
 */
#include "game/persistence/Settings.h"

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

#include <charconv>

namespace tesselino {

namespace {

struct DefaultEntry {
    std::string_view name;
    std::string_view text;
    bool inProgramFolder;  // text is a file name beside the program
};

// Searched linearly by exact, case-sensitive name. A name that is not listed has no default, and
// the int and colour readers then fall back to 0.
constexpr DefaultEntry kDefaults[] = {
    {"Gitterfarbe1", "12632256", false},  // silver
    {"Gitterfarbe2", "8421504", false},   // grey
    {"hilfesystem", "chm", false},
    {"Hintergrundbild", "textur1.jpg", true},
    {"MotivWindow_left", "50", false},
    {"MotivWindow_top", "50", false},
    {"MotivWindow_width", "200", false},
    {"MotivWindow_height", "200", false},
    {"Rasterung", "25", false},
    {"lastGame_Picture", "katze.jpg", true},
    {"lastGame_SegmentSize", "80", false},
    {"lastGame_EffectDepth", "2", false},
    {"lastGame_EffectIntensity", "2", false},
    {"spielladenpath", "", true},
};

}  // namespace

std::string ReadSetting(std::string_view name)
{
    // Reading creates the key like every access does; without the right to
    // create it, an existing key can still be read.
    auto key = RegistryKey::create(RegistryHive::CurrentUser, kSettingsKey);
    if (!key)
        key = RegistryKey::open(RegistryHive::CurrentUser, kSettingsKey);
    if (!key)
        return {};
    auto value = key->readValue(name);
    // Both a failed read and a missing value come back as empty text, which every reader treats as
    // not set.
    if (!value || !*value)
        return {};
    return std::move(**value);
}

Result<void> WriteSetting(std::string_view name, std::string_view text)
{
    auto key = RegistryKey::create(RegistryHive::CurrentUser, kSettingsKey);
    // A key that cannot be created is turned into the same failed result as a failed write, so one
    // branch adds the setting's name to either error.
    Result<void> written = key ? key->writeValue(name, text) : Result<void>(Fail(key.error()));
    if (!written)
        return Fail(WithContext(written.error(), "setting \"" + std::string(name) + "\" cannot be saved"));
    return {};
}

Result<void> WriteSettings(std::span<const RegistryValue> values)
{
    auto key = RegistryKey::create(RegistryHive::CurrentUser, kSettingsKey);
    Result<void> written = key ? key->writeValues(values) : Result<void>(Fail(key.error()));
    if (!written) {
        std::string names;
        for (const RegistryValue& v : values)
            names += (names.empty() ? "\"" : ", \"") + v.name + "\"";
        return Fail(WithContext(written.error(), "settings " + names + " cannot be saved"));
    }
    return {};
}

std::string SettingDefault(std::string_view name)
{
    for (const DefaultEntry& entry : kDefaults)
        if (entry.name == name)
            return entry.inProgramFolder ? ProgramFolder() + std::string(entry.text) : std::string(entry.text);
    return {};
}

std::string ReadTextSetting(std::string_view name)
{
    std::string text = ReadSetting(name);
    return text.empty() ? SettingDefault(name) : text;
}

std::optional<int> ParseDecimal(std::string_view text)
{
    // from_chars accepts a leading '-' but not '+', so one '+' is stripped by hand. "+37" gives
    // 37, while "+-3", "12a" and a number beyond int range give none.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int ReadIntSetting(std::string_view name, int fallback)
{
    return ParseDecimal(ReadSetting(name)).value_or(fallback);
}

int ReadIntSetting(std::string_view name)
{
    // The default text goes through the same parser, so an unknown name ends at 0.
    return ReadIntSetting(name, ParseDecimal(SettingDefault(name)).value_or(0));
}

std::uint32_t ReadColourSetting(std::string_view name, std::uint32_t fallback)
{
    const auto value = ParseDecimal(ReadSetting(name));
    // Only a parse failure falls back; any parsed int, including 0, is taken as the colour.
    return value ? static_cast<std::uint32_t>(*value) : fallback;
}

std::uint32_t ReadColourSetting(std::string_view name)
{
    return ReadColourSetting(name, static_cast<std::uint32_t>(ParseDecimal(SettingDefault(name)).value_or(0)));
}

Result<void> WriteIntSetting(std::string_view name, int value)
{
    return WriteSetting(name, std::to_string(value));
}

std::string CannotWriteSettingMessage(std::string_view name)
{
    return "Fehler beim Setzen der Daten für '" + std::string(name) + "'";
}

}  // namespace tesselino
