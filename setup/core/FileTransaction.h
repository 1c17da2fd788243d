#pragma once
// Writes files so that an installation can be undone as a whole: each file
// goes to a temporary name beside its target and is renamed into place on
// commit; a file it replaces is kept aside until the end. Rolling back removes
// everything this run made and puts replaced files back.
#include "platform/Problem.h"

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tesselino::setup {

class FileTransaction {
public:
    FileTransaction() = default;
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // Makes every missing folder on the way to folder (which ends with '/'),
    // from the outside in. Returns the prefixes that did not exist, each with
    // a trailing '/', whether making them worked or not.
    std::vector<std::string> createFolders(const std::string& folder);

    // Writes bytes to a new temporary file beside path. The temporary name
    // is short, so that a target name of any legal length works.
    Result<void> stage(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode);
    // Renames every staged file into place. On failure failedTarget() names
    // the file that could not be put in place.
    Result<void> commit();
    const std::string& failedTarget() const { return failedTarget_; }
    // Drops the files kept aside; the transaction can no longer be undone.
    void finish();
    // Removes what this transaction made, restores what it replaced.
    void rollback();

    // Rights for a new file: executable ones when the content starts like a
    // program (an ELF header or "#!"), less the umask.
    static mode_t modeFor(std::span<const std::uint8_t> content);

private:
    struct Staged {
        std::string temporary;
        std::string target;
    };
    struct Committed {
        std::string target;
        std::string backup;  // empty when nothing was replaced
    };
    std::vector<std::string> createdFolders_;
    std::vector<Staged> staged_;
    std::vector<Committed> committed_;
    std::string failedTarget_;
};

}  // namespace tesselino::setup
