/*
 * Finds a saved game's motif in two steps. First it tries the recorded path. Only if that fails
 * does it ask the player whether to search. Each candidate passes the same test in
 * MatchingPicture: it must be a regular file, match the checksum and load as a picture.
 */
#include "game/persistence/RecoverMotif.h"

#include <filesystem>
#include <system_error>

#include "game/engine/UserDialogs.h"
#include "game/persistence/FileFolders.h"
#include "game/persistence/MotifFileChecksum.h"
#include "game/persistence/PersistenceTexts.h"
#include "platform/LoadPicture.h"

namespace tesselino {

namespace {

// The picture at path when the file there is the one with the checksum.
std::optional<Picture> MatchingPicture(const std::string& path, std::uint32_t checksum)
{
    std::error_code ec;
    // An empty path, a folder or a missing file fails here. The error_code keeps is_regular_file
    // from throwing on unreadable paths.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    // The cheap checksum comes before decoding, so a wrong file is never loaded as a picture.
    if (MotifFileChecksum(path) != checksum)
        return std::nullopt;
    // Shrunk to fit like a new motif, whatever the option says now: the saved
    // pieces were cut from exactly these pixels.
    auto picture = LoadPicture(path);
    if (!picture)
        return std::nullopt;
    return std::move(picture->picture);
}

// The chooser opens in the motif's old folder while that folder still exists, otherwise in the
// usual pictures folder.
std::string SearchFolder(const std::string& motifPath)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(motifPath).parent_path();
    if (!folder.empty() && std::filesystem::is_directory(folder, ec))
        return folder.string() + "/";
    return OpenFolder(FileKind::Pictures);
}

}  // namespace

std::optional<RecoveredMotif> RecoverMotif(UserDialogs& dialogs, const std::string& motifPath, std::uint32_t checksum)
{
    if (std::optional<Picture> picture = MatchingPicture(motifPath, checksum))
        return RecoveredMotif{std::move(*picture), motifPath};

    // Declining here gives up before any chooser opens.
    if (!dialogs.ask(kMotifMissingCaption,
                     "Das Motiv \"" + motifPath + "\" konnte nicht gefunden werden oder wurde verändert!\n\n" +
                         kMotifSearchQuestion,
                     MessageIcon::Information))
        return std::nullopt;

    // Each wrong choice asks again. Cancelling the chooser or declining a retry ends with no
    // value.
    for (;;) {
        const std::optional<std::string> chosen =
            dialogs.choosePicture(kPictureDialogTitle, SearchFolder(motifPath), motifPath);
        if (!chosen)
            return std::nullopt;
        if (std::optional<Picture> picture = MatchingPicture(*chosen, checksum))
            return RecoveredMotif{std::move(*picture), *chosen};
        if (!dialogs.ask(kWrongPictureCaption, kWrongPictureQuestion))
            return std::nullopt;
    }
}

}  // namespace tesselino
