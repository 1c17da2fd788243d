// puzzle-tool new: a new game made as the new game command makes it, saved.
#include <filesystem>
#include <iostream>

#include "ToolCommands.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/ShapesFile.h"
#include "game/engine/ShapesFilePlace.h"
#include "game/engine/SilentDialogs.h"
#include "game/persistence/SaveGameToFile.h"
#include "platform/LoadPicture.h"
#include "platform/PictureTexts.h"

namespace tesselino::tool {

namespace {

// Characters of a UTF-8 text, as the save options count them.
std::size_t CharacterCount(const std::string& text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", stored as C3 A9,
    // counts as one character.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

int RunNew(const ToolArguments& args)
{
    if (auto ok = args.expect(1, {"output", "size", "depth", "intensity", "seed", "preview", "embed-motif", "player",
                                  "comment", "shapes"});
        !ok)
        return UsageError(ok.error().message);
    const std::optional<std::string> output = args.value("output");
    if (!output)
        return UsageError("new braucht -o SPIEL.ppl");

    NewGameSettings settings;
    // An absent option yields an empty optional, which takes the default below. An option outside
    // its range or not a number is an error.
    auto size = args.number("size", 10, 120);
    auto depth = args.number("depth", 1, 10);
    auto intensity = args.number("intensity", 1, 10);
    // The seed range starts at 0, so the later cast to uint64 never sees a negative value.
    auto seed = args.number("seed", 0, std::numeric_limits<long long>::max());
    // The first option that failed to parse ends the command with a usage error.
    for (const auto* n : {&size, &depth, &intensity, &seed})
        if (!*n)
            return UsageError(n->error().message);
    settings.SegmentSize = static_cast<int>(size->value_or(80));
    settings.EffectDepth = static_cast<int>(depth->value_or(2));
    settings.EffectIntensity = static_cast<int>(intensity->value_or(2));

    SaveOptions options;
    options.PlayerName = args.value("player").value_or("");
    options.Comment = args.value("comment").value_or("");
    // CommentIncluded depends only on --comment being given, so --comment "" still sets it.
    options.CommentIncluded = args.has("comment");
    options.PreviewIncluded = args.has("preview");
    options.MotifIncluded = args.has("embed-motif");
    // The limits count characters, not bytes.
    if (CharacterCount(options.PlayerName) > 32)
        return UsageError("der Spielername hat mehr als 32 Zeichen");
    if (CharacterCount(options.Comment) > 64)
        return UsageError("der Kommentar hat mehr als 64 Zeichen");

    // A fixed clock: the game is saved at the moment it starts, with no play time.
    GameState game([] { return std::uint32_t{0}; });
    const std::optional<std::string> shapes = args.value("shapes");
    const std::string shapesPath = shapes.value_or(ShapesFilePlace::FromEnvironment().readPath().string());
    // An unreadable shapes file found by default only earns a warning on standard error. One named
    // with --shapes fails the command.
    if (auto read = ReadShapesFile(game.Curves, shapesPath); !read) {
        if (shapes)
            return Failed(shapesPath + ": " + read.error().message);
        std::cerr << "puzzle-tool: " << read.error().message << "\n";
    }
    // Even with a readable file, a game cannot be made without at least one nameable curve.
    if (game.Curves.NameableCount() == 0)
        return Failed(shapesPath + ": die Datei enthält keine Kurvenform");

    std::error_code ec;
    // The motif path is saved as an absolute path when that can be formed; otherwise the argument
    // stays as typed.
    const std::filesystem::path absolute = std::filesystem::absolute(args.Positional[0], ec);
    settings.MotifPath = ec ? args.Positional[0] : absolute.string();
    NewGameChoice choice;
    choice.Settings = settings;
    // A picture that fails to load is not reported at once. CheckNewGameChoice then rejects the
    // empty motif, and the load problem is added in parentheses.
    auto motif = LoadPicture(settings.MotifPath);
    if (motif)
        choice.Motif = std::move(motif->picture);
    if (auto checked = CheckNewGameChoice({&choice.Motif, {}}, settings.SegmentSize); !checked)
        return Failed(args.Positional[0] + ": " + NewGameChoiceNotice(checked.error()) +
                      (motif ? "" : " (" + PictureProblemText(motif.error()) + ")"));

    RandomGenerator random;
    // With the same seed the game is the same; without one, the clock seeds it.
    if (seed->has_value())
        random.reseed(static_cast<std::uint64_t>(**seed));
    else
        random.reseedFromClock();
    SilentDialogs dialogs;
    // SilentDialogs keeps the last text shown, which becomes the failure message.
    if (!StartNewGame(game, choice, random, dialogs))
        return Failed(dialogs.lastText);
    if (auto saved = SaveGameToFile(game, options, *output); !saved)
        return Failed(saved.error().message);
    return 0;
}

}  // namespace tesselino::tool
