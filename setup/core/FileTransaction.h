#pragma once
// Writes files so that an installation can be undone as a whole: each file
// goes to a temporary name beside its target and is renamed into place on
// commit; a file it replaces is kept aside until the end. Rolling back removes
// everything this run made and puts replaced files back.
#include "platform/Problem.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tesselino::setup {

class FileTransaction {
public:
    FileTransaction() = default;
    // A transaction left unfinished is undone: no half installation stays.
    ~FileTransaction() { rollback(); }
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // Makes every missing folder on the way to folder (which ends with '/'),
    // from the outside in. Returns the prefixes it made, each with a trailing
    // '/'; fails with the system's reason at the first it cannot make (the
    // ones made before stay in the transaction and go with a rollback).
    Result<std::vector<std::string>> createFolders(const std::string& folder);

    // Writes bytes to a new temporary file beside path. The temporary name
    // is short, so that a target name of any legal length works.
    Result<void> stage(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode);
    // The same for size bytes read from in at offset, a bounded piece at a
    // time, so a file of any size needs no more memory than one piece. A
    // source that ends early fails with InvalidInput.
    Result<void> stageFrom(const std::string& path, std::istream& in, std::uint64_t offset, std::uint64_t size,
                           mode_t mode);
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
    // An installation for every user: whatever the installing account's
    // umask, the others may read what it writes and run its programs
    // (folders 0755, files 0644 or 0755).
    void shareWithEveryone() { shared_ = true; }

    // Tests stand in for a full disk: after this many more bytes every write
    // of any transaction fails as the system's does when no space is left.
    // An empty limit writes freely again.
    static void limitSpaceForTests(std::optional<std::uint64_t> bytes);
    static std::optional<std::uint64_t> spaceLeftForTests();

private:
    Result<void> writeStaged(const std::string& path, mode_t mode,
                             const std::function<Result<void>(int fd)>& writeContent);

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
    bool shared_ = false;
};

}  // namespace tesselino::setup
