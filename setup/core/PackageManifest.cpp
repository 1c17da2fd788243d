/*
 * Turns the manifest text into a Package description plus one source path per entry.
 * ManifestParser reads the text line by line: lines before the first "[file]" set header values,
 * each "[file]" starts a new entry, and "key = value" lines fill the current entry. An entry is
 * checked and completed when the next "[file]" starts or the text ends; afterwards the "run" name
 * is resolved to an entry index and the finished description is passed through RefusedTexts. The
 * parser keeps its state across these steps and serves one ParsePackageManifest call.
 */
#include "setup/core/PackageManifest.h"

#include "setup/core/PackageCheck.h"
#include "setup/core/PathText.h"
#include "setup/core/SetupTexts.h"

#include <optional>

namespace tesselino::setup {

namespace {

// Removes spaces and tabs at both ends and a trailing carriage return, so lines ending in CRLF
// parse like LF lines.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Only these six lowercase spellings count; "Yes" or "true" give nullopt and the caller fails.
std::optional<bool> Flag(std::string_view value)
{
    if (value == "yes" || value == "on" || value == "1")
        return true;
    if (value == "no" || value == "off" || value == "0")
        return false;
    return std::nullopt;
}

using Kind = Problem::Kind;

class ManifestParser {
public:
    explicit ManifestParser(const std::filesystem::path& sourceFolder) : sourceFolder_(sourceFolder) {}

    Result<PackageManifest> parse(std::string_view text)
    {
        // 1-based line counter for messages; a text ending in a newline counts no extra empty
        // line, since the loop stops when nothing is left.
        int number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = Trimmed(text.substr(0, end));
            // Without a further newline the rest is the last line, and the text is emptied to end
            // the loop.
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            ++number;
            if (auto result = parseLine(line); !result)
                return Fail("Zeile " + std::to_string(number) + ": " + result.error().message, Kind::InvalidInput);
        }
        // The last entry has no following "[file]" to close it, so it is finished here; its error
        // carries no line number.
        if (auto result = finishEntry(); !result)
            return Fail(result.error());
        // On success resolveRun moves manifest_ out, so the parser must not be used again.
        auto manifest = resolveRun();
        if (!manifest)
            return manifest;
        // What the installer would refuse is refused here already.
        if (const auto refused = RefusedTexts(manifest->description); !refused.empty())
            return Fail(texts::RefusalSentence(refused.front()), Kind::InvalidInput);
        return manifest;
    }

private:
    Result<void> parseLine(std::string_view line)
    {
        // Blank lines and lines starting with '#' are skipped; a '#' after a value stays part of
        // that value.
        if (line.empty() || line.front() == '#')
            return {};
        // Closing the previous entry before pushing a new one keeps entries and sources the same
        // length and lets finishEntry work on back().
        if (line == "[file]") {
            if (auto result = finishEntry(); !result)
                return result;
            inEntry_ = true;
            manifest_.description.entries.emplace_back();
            manifest_.sources.emplace_back();
            return {};
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Fail("erwartet wird \"Schlüssel = Wert\"", Kind::InvalidInput);
        const std::string key(Trimmed(line.substr(0, equals)));
        const std::string value(Trimmed(line.substr(equals + 1)));
        // Once the first "[file]" is seen every later key belongs to an entry; header keys such as
        // "version" then fail as unknown.
        return inEntry_ ? entryValue(key, value) : headerValue(key, value);
    }

    Result<void> headerValue(const std::string& key, const std::string& value)
    {
        Package& p = manifest_.description;
        if (key == "name")
            p.programName = value;
        else if (key == "version")
            p.programVersion = value;
        else if (key == "subtitle")
            p.subtitle = value;
        else if (key == "folder")
            p.installFolder = value;
        else if (key == "group")
            p.programGroup = value;
        else if (key == "homepage") {
            p.homepage = value;
            // An empty homepage value clears the flag as well as the text.
            p.homepageFlag = !value.empty();
        } else if (key == "registry")
            p.registryText = value;
        else if (key == "run")
            runName_ = value;
        else if (key == "help") {
            const auto on = Flag(value);
            if (!on)
                return Fail("\"help\" erwartet yes oder no", Kind::InvalidInput);
            p.helpFlag = *on;
        } else
            return Fail("unbekannter Schlüssel \"" + key + "\"", Kind::InvalidInput);
        return {};
    }

    Result<void> entryValue(const std::string& key, const std::string& value)
    {
        PackageEntry& e = manifest_.description.entries.back();
        if (key == "source")
            manifest_.sources.back() = sourceFolder_ / value;
        else if (key == "name") {
            if (!IsPlainFileName(value))
                return Fail("\"" + value + "\" ist kein einfacher Dateiname", Kind::InvalidInput);
            e.fileName = value;
        } else if (key == "subfolder") {
            if (!StaysInside(value))
                return Fail("der Unterordner \"" + value + "\" verlässt den Installations-Ordner", Kind::InvalidInput);
            // Giving a value also switches the matching flag on; these flags cannot be set without
            // a value.
            e.subfolder = value;
            e.useSubfolder = true;
        } else if (key == "startmenu") {
            if (!StaysInside(value))
                return Fail("die Verknüpfung \"" + value + "\" verlässt die Programmgruppe", Kind::InvalidInput);
            e.startMenuLinkName = value;
            e.startMenuLink = true;
        } else if (key == "desktop") {
            if (!IsPlainFileName(value))
                return Fail("\"" + value + "\" ist kein einfacher Dateiname", Kind::InvalidInput);
            e.desktopLinkName = value;
            e.desktopLink = true;
        } else if (key == "ignore-subfolder") {
            const auto on = Flag(value);
            if (!on)
                return Fail("\"ignore-subfolder\" erwartet yes oder no", Kind::InvalidInput);
            e.ignoreSubfolder = *on;
        } else
            return Fail("unbekannter Schlüssel \"" + key + "\"", Kind::InvalidInput);
        return {};
    }

    // Requires a source; a missing name is taken from the source's last component, e.g. source
    // "bin/tool.exe" gives "tool.exe". n is the entry's 1-based number, since sources grew with
    // each entry.
    Result<void> finishEntry()
    {
        if (!inEntry_)
            return {};
        const std::size_t n = manifest_.sources.size();
        PackageEntry& e = manifest_.description.entries.back();
        if (manifest_.sources.back().empty())
            return Fail("Datei " + std::to_string(n) + ": \"source\" fehlt", Kind::InvalidInput);
        if (e.fileName.empty())
            e.fileName = manifest_.sources.back().filename().string();
        if (!IsPlainFileName(e.fileName))
            return Fail("Datei " + std::to_string(n) + ": \"" + e.fileName + "\" ist kein einfacher Dateiname",
                        Kind::InvalidInput);
        return {};
    }

    // Matches the run name exactly against file names; the first match wins and is stored 1-based,
    // so the third entry gives 3.
    Result<PackageManifest> resolveRun()
    {
        Package& p = manifest_.description;
        if (runName_.empty())
            return std::move(manifest_);
        for (std::size_t i = 0; i < p.entries.size(); ++i) {
            if (p.entries[i].fileName == runName_) {
                p.runFlag = true;
                p.runFileIndex = static_cast<std::uint32_t>(i + 1);
                return std::move(manifest_);
            }
        }
        return Fail("\"run\" nennt keine Datei des Pakets: \"" + runName_ + "\"", Kind::InvalidInput);
    }

    std::filesystem::path sourceFolder_;
    PackageManifest manifest_;
    // True from the first "[file]" on; it decides whether keys go to the header or to the current
    // entry.
    bool inEntry_ = false;
    // Empty means no file is to be run.
    std::string runName_;
};

}  // namespace

Result<PackageManifest> ParsePackageManifest(std::string_view text, const std::filesystem::path& sourceFolder)
{
    return ManifestParser(sourceFolder).parse(text);
}

}  // namespace tesselino::setup
