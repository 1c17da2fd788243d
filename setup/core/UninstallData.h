#pragma once
// The uninstall data: text lines in sections ("[ordner]", "[dateien]", ...),
// saved as "mvuninstall.dat" in the install folder for the uninstaller.
#include "platform/Problem.h"

#include <string>
#include <vector>

namespace tesselino::setup {

class UninstallData {
public:
    // The two comment lines and an empty line.
    UninstallData();

    // The newest entry of a section comes first; a new section goes to the end.
    void record(const std::string& section, const std::string& entry);
    // Takes over the folders and files an earlier installation into the same
    // folder recorded and this one did not, behind this one's own, so that
    // uninstalling removes what both made.
    void mergePrevious(const UninstallData& previous);
    const std::vector<std::string>& lines() const { return lines_; }
    // A copy without the given entries of "ordner" and "dateien": what is
    // left to remove after a partial uninstall.
    UninstallData withoutEntries(const std::vector<std::string>& gone) const;
    // The entries under a section's header, in file order.
    std::vector<std::string> entries(const std::string& section) const;

    // The file's bytes: Windows-1252, every line ended by CR LF. Fails when a
    // line has a character without a Windows-1252 form, or a CR or LF of its
    // own, which would make a line of its own for the uninstaller.
    Result<std::string> fileBytes() const;
    // Written atomically as mvuninstall.dat into the folder.
    Result<void> save(const std::string& installFolder) const;
    static std::string filePath(const std::string& installFolder);
    // Reads file bytes back (CR LF or LF line ends).
    static UninstallData fromFileBytes(const std::string& bytes);

private:
    std::vector<std::string> lines_;
};

}  // namespace tesselino::setup
