/*
 * Builds in memory the sample package that the installer tests compare against. SamplePackage
 * fills a Package description and a parallel list of file contents. add keeps the two lists in
 * step, and build, bytes and writeTo turn them into package bytes through BuildPackage.
 */
#pragma once
// The game's package in small, shared by the installer's tests and the fuzz
// seeds: a program with both links, a help page in a sub-folder, and the
// uninstaller.
#include "platform/Problem.h"
#include "setup/core/Package.h"
#include "setup/core/PackageWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tesselino::setup::testing {

// Returns an entry with only its file name set; every other field keeps the defaults of
// PackageEntry.
inline PackageEntry entry(const std::string& fileName)
{
    PackageEntry e;
    e.fileName = fileName;
    return e;
}

struct SamplePackage {
    Package description;
    // contents[i] holds the bytes for description.entries[i]; add appends to both, so they stay
    // the same length.
    std::vector<std::vector<std::uint8_t>> contents;

    SamplePackage()
    {
        description.programName = "Tesselino";
        description.programVersion = "1.02";
        description.subtitle = "Das Puzzlespiel";
        description.installFolder = "Morvan-Software\\Tesselino";
        description.programGroup = "\\Morvan-Software\\Tesselino\\";
        description.homepageFlag = true;
        description.homepage = "www.morvan-software.de";
        description.runFlag = true;
        // The run file index counts from one, so 1 names the first entry added below.
        description.runFileIndex = 1;

        PackageEntry game = entry("tesselino");
        game.startMenuLink = true;
        game.startMenuLinkName = "Tesselino";
        game.desktopLink = true;
        game.desktopLinkName = "Tesselino.lnk";
        add(game, "#!/bin/sh\necho game\n");

        PackageEntry help = entry("hauptue.html");
        help.useSubfolder = true;
        help.subfolder = " /Hilfe";
        add(help, "<html>Hilfe</html>");

        // The last entry is the uninstaller, and its content is only a short marker text.
        add(entry("mvuninstall.exe"), "\x7f"
                                      "ELF uninstaller");
    }

    void add(const PackageEntry& e, const std::string& content)
    {
        description.entries.push_back(e);
        contents.emplace_back(content.begin(), content.end());
    }

    Result<std::vector<std::uint8_t>> build() const { return BuildPackage(description, contents); }

    // Empty when the description cannot be built; reading it then fails.
    std::vector<std::uint8_t> bytes() const { return build().value_or(std::vector<std::uint8_t>{}); }

    // Writes whatever bytes() gives, so a description that cannot be built leaves an empty file;
    // stream errors are not reported.
    void writeTo(const std::filesystem::path& path) const
    {
        const std::vector<std::uint8_t> built = bytes();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(built.data()), static_cast<std::streamsize>(built.size()));
    }
};

}  // namespace tesselino::setup::testing
