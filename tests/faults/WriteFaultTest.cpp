// Every writer of the player's files, under each fault a disk can show: the
// write fails with a message that names what was written and why, the
// previous file keeps its bytes, and no stray file is left beside it.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "faults/FaultProcess.h"
#include "game/engine/GameState.h"
#include "game/engine/ShapesFile.h"
#include "game/persistence/ExportFinishedPuzzle.h"
#include "game/persistence/SaveGameToFile.h"
#include "game/persistence/Settings.h"
#include "game/persistence/SmallRunningGame.h"
#include "game/persistence/SmallSavedGame.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"

namespace tesselino {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;

// The string's characters as bytes, with no terminating zero.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Every path below folder, relative to it and sorted so the order of the directory walk does not
// matter, each followed by a space; a folder holding only spiele/spiel.ppl gives "spiele
// spiele/spiel.ppl ", and an empty one gives "".
std::string Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(item.path(), folder).string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += n + " ";
    return out;
}

// One writer of a user's file: where its file lies below a folder, what
// the previous file held, and the write itself.
struct Writer {
    const char* name;
    std::string target;  // relative to the folder
    // Placed at target before the write; after the failed write the target must still hold exactly
    // these bytes.
    Bytes previous;
    std::function<Result<void>(const std::string& folder)> write;
    std::string named;  // the message must contain this ("" = the target's path)
};

// What a write under a fault left behind, passed back from the child.
struct Outcome {
    bool failed = false;
    std::string message;
    bool previousIntact = false;
    std::string before, after;  // folder listings

    // Two flag characters come first, then the message and both listings, each after a 0x1f
    // separator; a failed write with the previous file intact and message m gives "11", a
    // separator, m, and the two listings after their separators.
    std::string Encode() const
    {
        return std::string(failed ? "1" : "0") + (previousIntact ? "1" : "0") + '\x1f' + message + '\x1f' + before +
               '\x1f' + after;
    }
    static Outcome Decode(const std::string& text)
    {
        Outcome o;
        std::vector<std::string> parts(1);
        for (char c : text) {
            if (c == '\x1f')
                parts.emplace_back();
            else
                parts.back().push_back(c);
        }
        // A report that is not an encoded Outcome still yields four fields: "the small disk did
        // not fill up" becomes parts[0] with the other fields empty, and its first two letters
        // leave both flags false.
        parts.resize(4);
        o.failed = parts[0].size() > 0 && parts[0][0] == '1';
        o.previousIntact = parts[0].size() > 1 && parts[0][1] == '1';
        o.message = parts[1];
        o.before = parts[2];
        o.after = parts[3];
        return o;
    }
};

class WriteFaultTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The motif lies in a folder of its own, so it never shows in the listings of the folder
        // under test.
        testing::StartSmallGame(game_, motifFolder_ / "motiv.bmp");
        sheet_ = testing::StripedMotif(30, 20);
        // Three curves of 14 points whose values depend on c and i, so the written shapes differ
        // from the built-in ones kept as the previous file.
        for (int c = 1; c <= 3; ++c) {
            CurveRecord curve;
            for (int i = 0; i < 14; ++i)
                curve.P[i] = {c * 10 + i, i - c};
            curves_.Append(curve);
        }
        CurveTable builtIn;
        InstallBuiltInCurves(builtIn);
        const Bytes oldGame = SerializeSavedGame(testing::SmallSavedGame(false));

        writers_ = {
            {"saved game", "spiele/spiel.ppl", oldGame,
             [this](const std::string& folder) {
                 return SaveGameToFile(game_, SaveOptions{"Anna", "", false, false, true, true},
                                       folder + "/spiele/spiel.ppl");
             },
             ""},
            {"shapes file", "programm/puzzleteile.puz", SerializeShapes(builtIn),
             [this](const std::string& folder) {
                 return WriteShapesFile(curves_, folder + "/programm/puzzleteile.puz");
             },
             ""},
            {"settings", "registry/HKEY_CURRENT_USER/Software/Morvan-Software/Puzzle/Daten.reg",
             Text("\"Rasterung\"=\"5\"\n\"Gitterfarbe1\"=\"255\"\n"),
             [](const std::string& folder) {
                 ::setenv("MORVAN_REGISTRY_ROOT", (folder + "/registry").c_str(), 1);
                 // MORVAN_REGISTRY_ROOT, set just before, puts the settings file below
                 // folder/registry at the target path; the message must name the quoted value
                 // rather than the path.
                 return WriteSetting("Rasterung", "7");
             },
             "\"Rasterung\""},
            {"new game settings", "registry/HKEY_CURRENT_USER/Software/Morvan-Software/Puzzle/Daten.reg",
             Text("\"lastGame_SegmentSize\"=\"80\"\n"),
             [](const std::string& folder) {
                 ::setenv("MORVAN_REGISTRY_ROOT", (folder + "/registry").c_str(), 1);
                 const RegistryValue values[] = {{"lastGame_Picture", "/bilder/haus.bmp"},
                                                 {"lastGame_SegmentSize", "25"}};
                 // Both values are written in one call; the message must name
                 // "lastGame_SegmentSize".
                 return WriteSettings(values);
             },
             "\"lastGame_SegmentSize\""},
            {"exported picture", "bilder/fertig.bmp", WriteBitmap(testing::StripedMotif(4, 3), 24),
             [this](const std::string& folder) { return ExportPieceSheet(sheet_, folder + "/bilder/fertig.bmp"); }, ""},
        };
    }

    // Writes with the fault in place and records what happened. Runs inside the child.
    static Outcome Attempt(const Writer& w, const std::string& folder)
    {
        const std::string target = folder + "/" + w.target;
        Outcome o;
        // Listed before the write, so any file the write leaves behind shows as a difference from
        // the listing taken after it.
        o.before = Listing(folder);
        const auto written = w.write(folder);
        o.failed = !written;
        if (!written)
            o.message = written.error().message;
        // Read after the write, so a target whose bytes the write changed makes this false.
        o.previousIntact = ReadAll(target) == w.previous;
        o.after = Listing(folder);
        return o;
    }

    // Checks that the write failed, that its message holds both the named path or value and the
    // system's text for the expected errno, that the previous bytes survived, and that the
    // folder's listing is unchanged.
    void ExpectNothingLost(const Writer& w, const Outcome& o, const std::string& folder, int error)
    {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(o.failed);
        const std::string named = w.named.empty() ? folder + "/" + w.target : w.named;
        EXPECT_NE(o.message.find(named), std::string::npos) << o.message;
        EXPECT_NE(o.message.find(std::strerror(error)), std::string::npos) << o.message;
        EXPECT_TRUE(o.previousIntact);
        EXPECT_EQ(o.after, o.before);
    }

    testing::TempFolder motifFolder_;
    GameState game_;
    Picture sheet_;
    CurveTable curves_;
    std::vector<Writer> writers_;
};

TEST_P(WriteFaultTest, FolderWithoutWriteRightsKeepsThePreviousFile)
{
    const Writer& w = writers_[GetParam()];
    testing::TempFolder root;
    const std::string folder = root.path().string();
    // The child may be another user: it must see the files, not change them.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string target = folder + "/" + w.target;
    WriteAll(target, w.previous);
    // Every folder from the target's parent up to, but not including, root loses its write rights,
    // so neither the target nor a new file beside it can be written; for the settings writers that
    // means five nested folders.
    for (fs::path p = fs::path(target).parent_path(); p != root.path(); p = p.parent_path())
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    // Runs as an ordinary user, since root writes regardless of folder rights; the Outcome comes
    // back encoded in the report.
    const testing::FaultRun run = testing::AsOrdinaryUser([&] { return Attempt(w, folder).Encode(); });
    if (!run.ran)
        GTEST_SKIP() << run.report;
    ExpectNothingLost(w, Outcome::Decode(run.report), folder, EACCES);
    EXPECT_EQ(ReadAll(target), w.previous);
}

TEST_P(WriteFaultTest, FullDiskKeepsThePreviousFile)
{
    const Writer& w = writers_[GetParam()];
    testing::TempFolder root;
    const std::string folder = root.path().string();
    // A 256 KiB disk at folder: the previous file is written first, and then the disk is filled so
    // that the write under test has no room.
    const testing::FaultRun run = testing::OnSmallDisk(folder, 256 * 1024, [&] {
        WriteAll(folder + "/" + w.target, w.previous);
        if (!testing::FillDisk(folder, "filler"))
            return std::string("the small disk did not fill up");
        return Attempt(w, folder).Encode();
    });
    if (!run.ran)
        GTEST_SKIP() << "no small disk to fill: " << run.report;
    ExpectNothingLost(w, Outcome::Decode(run.report), folder, ENOSPC);
}

std::string WriterName(const ::testing::TestParamInfo<int>& info)
{
    // The names follow the order of writers_ in SetUp, and the five entries cover exactly the
    // indices the Range below gives.
    static const char* const names[] = {"SavedGame", "ShapesFile", "Settings", "NewGameSettings", "ExportedPicture"};
    return names[info.param];
}

// Range(0, 5) gives the indices 0 to 4, so each writer gets one test of each kind.
INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFaultTest, ::testing::Range(0, 5), WriterName);

// A device as the target (the player picked /dev/full in the save dialog):
// writing into it fails, and replacing it would destroy the device.
TEST(DeviceTarget, SaveAndExportRefuseToReplaceADevice)
{
    testing::TempFolder folder;
    std::string device = "/dev/full";
    // When the test runs as root, a character device is made in the test's own folder and used
    // instead, so a replacement could only touch that folder.
    if (::geteuid() == 0) {
        // Root could replace the real one; use a twin in a folder of our own.
        device = folder / "full";
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0) << std::strerror(errno);
    }
    testing::TempFolder motifFolder;
    GameState game;
    testing::StartSmallGame(game, motifFolder / "motiv.bmp");

    // Both the save and the export must fail on the device; only the save's message is checked for
    // the device's path.
    const auto saved = SaveGameToFile(game, SaveOptions{}, device);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find(device), std::string::npos) << saved.error();
    const auto exported = ExportPieceSheet(testing::StripedMotif(4, 3), device);
    ASSERT_FALSE(exported);

    // The path must still be a character device after both writes, not a regular file put in its
    // place.
    struct stat info {};
    ASSERT_EQ(::stat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    // Nothing else may appear in the folder: it stays empty for other users, and for root it holds
    // just the made device, listed as "full ".
    EXPECT_EQ(Listing(folder.path().string()), ::geteuid() == 0 ? "full " : "");
}

}  // namespace
}  // namespace tesselino
