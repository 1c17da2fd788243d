#pragma once
// Small packages and folders for the installer's tests.
#include "setup/core/Package.h"
#include "setup/core/PackageWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tesselino::setup::testing {

inline std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::string readText(const std::filesystem::path& path)
{
    const auto bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A fresh empty folder, removed with the object.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "setup-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline PackageEntry entry(const std::string& fileName)
{
    PackageEntry e;
    e.fileName = fileName;
    return e;
}

// The game's package in small: a program with both links, a help page in a
// sub-folder, and the uninstaller.
struct SamplePackage {
    Package description;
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

        add(entry("mvuninstall.exe"), "\x7f" "ELF uninstaller");
    }

    void add(const PackageEntry& e, const std::string& content)
    {
        description.entries.push_back(e);
        contents.push_back(bytesOf(content));
    }

    std::vector<std::uint8_t> bytes() const
    {
        auto built = buildPackage(description, contents);
        EXPECT_TRUE(built.has_value()) << (built ? "" : built.error());
        return built.value_or(std::vector<std::uint8_t>{});
    }

    void writeTo(const std::filesystem::path& path) const { writeFile(path, bytes()); }
};

} // namespace tesselino::setup::testing
