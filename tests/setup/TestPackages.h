/*
 * Helpers shared by the installer tests: turning text into bytes, writing and reading whole files
 * in binary mode, and TempFolder, which makes a folder with a unique name under the system
 * temporary directory and removes it, with everything inside, when the object is destroyed.
 */
#pragma once
// Small packages and folders for the installer's tests.
#include "setup/core/Package.h"
#include "tests/setup/SamplePackage.h"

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
    // One byte per char, with no change of encoding.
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
    // Reads up to the end of the file.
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
        // mkdtemp fills in the six X characters in place, which is why the pattern is a writable
        // copy, and creates the folder.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(path_, error);
    }
    // Copying is deleted so that exactly one object removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tesselino::setup::testing
