#pragma once
// The uninstall data: text lines in sections ("[ordner]", "[dateien]", ...),
// saved as "mvuninstall.dat" in the install folder for the uninstaller.
#include <expected>
#include <string>
#include <vector>

namespace tesselino::setup {

class UninstallData {
public:
    // The two comment lines and an empty line.
    UninstallData();

    // The newest entry of a section comes first; a new section goes to the end.
    void record(const std::string& section, const std::string& entry);
    const std::vector<std::string>& lines() const { return lines_; }
    // The entries under a section's header, in file order.
    std::vector<std::string> entries(const std::string& section) const;

    // The file's bytes: Windows-1252, every line ended by CR LF. Fails when a
    // line has a character without a Windows-1252 form.
    std::expected<std::string, std::string> fileBytes() const;
    // Written atomically as mvuninstall.dat into the folder.
    std::expected<void, std::string> save(const std::string& installFolder) const;
    // Reads file bytes back (CR LF or LF line ends).
    static UninstallData fromFileBytes(const std::string& bytes);

private:
    std::vector<std::string> lines_;
};

} // namespace tesselino::setup
