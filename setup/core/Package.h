#pragma once
// One package in memory: the header's fields, its block texts and the file
// entries. Texts are UTF-8 (converted from Windows-1252 when read).
#include <cstdint>
#include <string>
#include <vector>

namespace tesselino::setup {

struct PackageEntry {
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    bool useSubfolder = false;
    bool startMenuLink = false;
    bool desktopLink = false;
    bool ignoreSubfolder = false;
    std::string fileName;
    std::string subfolder;
    std::string startMenuLinkName;
    std::string desktopLinkName;
};

struct Package {
    std::string programName;
    std::string programVersion;
    std::string subtitle;
    std::string installFolder;
    std::string programGroup;
    bool homepageFlag = false;
    std::string homepage;
    std::string registryText;
    bool runFlag = false;
    bool helpFlag = false;
    std::uint32_t runFileIndex = 0;
    std::vector<PackageEntry> entries;

    // "name version", as the choice list, banner and uninstall records show it.
    std::string displayName() const;
    // Sum of all file sizes in bytes.
    std::uint64_t requiredSpace() const;
    // The group up to its first separator, and what follows it; a group of
    // one component is both.
    std::string defaultProgramGroup() const;
    std::string groupRest() const;
};

}  // namespace tesselino::setup
