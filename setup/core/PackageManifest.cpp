#include "setup/core/PackageManifest.h"

#include "setup/core/PathText.h"

#include <optional>

namespace tesselino::setup {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<bool> flag(std::string_view value)
{
    if (value == "yes" || value == "on" || value == "1")
        return true;
    if (value == "no" || value == "off" || value == "0")
        return false;
    return std::nullopt;
}

class ManifestParser {
public:
    explicit ManifestParser(const std::filesystem::path& sourceFolder) : sourceFolder_(sourceFolder) {}

    std::expected<PackageManifest, std::string> parse(std::string_view text)
    {
        int number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = trimmed(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            ++number;
            if (auto result = parseLine(line); !result)
                return std::unexpected("Zeile " + std::to_string(number) + ": " + result.error());
        }
        if (auto result = finishEntry(); !result)
            return std::unexpected(result.error());
        return resolveRun();
    }

private:
    std::expected<void, std::string> parseLine(std::string_view line)
    {
        if (line.empty() || line.front() == '#')
            return {};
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
            return std::unexpected("\"Schlüssel = Wert\" erwartet");
        const std::string key(trimmed(line.substr(0, equals)));
        const std::string value(trimmed(line.substr(equals + 1)));
        return inEntry_ ? entryValue(key, value) : headerValue(key, value);
    }

    std::expected<void, std::string> headerValue(const std::string& key, const std::string& value)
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
            p.homepageFlag = !value.empty();
        } else if (key == "registry")
            p.registryText = value;
        else if (key == "run")
            runName_ = value;
        else if (key == "help") {
            const auto on = flag(value);
            if (!on)
                return std::unexpected("\"help\" erwartet yes oder no");
            p.helpFlag = *on;
        } else
            return std::unexpected("unbekannter Schlüssel \"" + key + "\"");
        return {};
    }

    std::expected<void, std::string> entryValue(const std::string& key, const std::string& value)
    {
        PackageEntry& e = manifest_.description.entries.back();
        if (key == "source")
            manifest_.sources.back() = sourceFolder_ / value;
        else if (key == "name") {
            if (!isPlainFileName(value))
                return std::unexpected("\"" + value + "\" ist kein einfacher Dateiname");
            e.fileName = value;
        } else if (key == "subfolder") {
            if (!staysInside(value))
                return std::unexpected("der Unterordner \"" + value + "\" verlässt den Installations-Ordner");
            e.subfolder = value;
            e.useSubfolder = true;
        } else if (key == "startmenu") {
            if (!staysInside(value))
                return std::unexpected("die Verknüpfung \"" + value + "\" verlässt die Programmgruppe");
            e.startMenuLinkName = value;
            e.startMenuLink = true;
        } else if (key == "desktop") {
            if (!isPlainFileName(value))
                return std::unexpected("\"" + value + "\" ist kein einfacher Dateiname");
            e.desktopLinkName = value;
            e.desktopLink = true;
        } else if (key == "ignore-subfolder") {
            const auto on = flag(value);
            if (!on)
                return std::unexpected("\"ignore-subfolder\" erwartet yes oder no");
            e.ignoreSubfolder = *on;
        } else
            return std::unexpected("unbekannter Schlüssel \"" + key + "\"");
        return {};
    }

    std::expected<void, std::string> finishEntry()
    {
        if (!inEntry_)
            return {};
        const std::size_t n = manifest_.sources.size();
        PackageEntry& e = manifest_.description.entries.back();
        if (manifest_.sources.back().empty())
            return std::unexpected("Datei " + std::to_string(n) + ": \"source\" fehlt");
        if (e.fileName.empty())
            e.fileName = manifest_.sources.back().filename().string();
        if (!isPlainFileName(e.fileName))
            return std::unexpected("Datei " + std::to_string(n) + ": kein einfacher Dateiname");
        return {};
    }

    std::expected<PackageManifest, std::string> resolveRun()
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
        return std::unexpected("\"run\" nennt keine Datei des Pakets: \"" + runName_ + "\"");
    }

    std::filesystem::path sourceFolder_;
    PackageManifest manifest_;
    bool inEntry_ = false;
    std::string runName_;
};

} // namespace

std::expected<PackageManifest, std::string> parsePackageManifest(std::string_view text,
                                                                 const std::filesystem::path& sourceFolder)
{
    return ManifestParser(sourceFolder).parse(text);
}

} // namespace tesselino::setup
