/*
 * Lists the package files in a folder: entries ending in ".mvs" in any ASCII case are collected,
 * sorted in a fixed case-insensitive order and kept only when ReadPackageTag yields
 * kPackageFormatTag, up to kMaxPackageEntries names. A directory error ends the scan and keeps
 * what was collected so far.
 */
#include "setup/core/PackageFinder.h"

#include "setup/core/PackageLayout.h"
#include "setup/core/PackageReader.h"
#include "setup/core/PathText.h"

#include <algorithm>

namespace tesselino::setup {

std::vector<std::string> FindPackages(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, ".mvs"))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpperAscii(a);
        const std::string ub = UpperAscii(b);
        // Names equal apart from case are ordered by their raw bytes, so "A.mvs" comes before
        // "a.mvs" and the result never depends on the iteration order.
        return ua != ub ? ua < ub : a < b;
    });

    std::vector<std::string> packages;
    for (const std::string& name : names) {
        // The cap counts accepted packages, not files looked at.
        if (packages.size() == kMaxPackageEntries)
            break;
        // A file whose tag cannot be read is not a package either.
        if (auto tag = ReadPackageTag(folder / name); tag && *tag == kPackageFormatTag)
            packages.push_back(name);
    }
    return packages;
}

}  // namespace tesselino::setup
