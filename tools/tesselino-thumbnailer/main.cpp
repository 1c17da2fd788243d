// tesselino-thumbnailer: the picture a file manager shows for a saved game,
// written as a PNG file. Started by the desktop for any file it takes for a
// saved game, so the file is treated as hostile (see SavedGameThumbnail).
#include "game/persistence/SavedGameThumbnail.h"
#include "platform/EncodePng.h"
#include "platform/FileBytes.h"
#include "platform/HelpOrVersion.h"

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "Aufruf: tesselino-thumbnailer -s GRÖSSE SPIEL.ppl BILD.png\n"
                           "\n"
                           "Schreibt das Vorschaubild eines gespeicherten Tesselino-Spiels als PNG-Datei: das\n"
                           "eingebettete Motiv, sonst das Vorschaubild des Spiels, so verkleinert oder vergrößert,\n"
                           "dass seine längere Seite GRÖSSE Pixel misst (8 bis 1024). Dateimanager rufen das\n"
                           "Programm selbst auf.\n"
                           "\n"
                           "  -s GRÖSSE   Größe des Bildes in Pixeln\n"
                           "  --help      zeigt diese Hilfe\n"
                           "  --version   zeigt die Version\n"
                           "\n"
                           "Rückgabe: 0 erledigt, 1 Fehler (Grund auf stderr), 2 falscher Aufruf.\n";

int UsageError(const std::string& message)
{
    std::cerr << "tesselino-thumbnailer: " << message << "\n\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answered =
            tesselino::AnswerHelpOrVersion(args, "tesselino-thumbnailer", TESSELINO_VERSION, kUsage, std::cout))
        return *answered;
    // Zero means that no -s was seen; a parsed size below kMinThumbnailSize is rejected, so zero
    // never stands for a real size.
    int size = 0;
    std::vector<std::string> files;
    // Options and files may come in any order. A repeated -s takes the last value, and a lone "-"
    // counts as a file name.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-s") {
            if (i + 1 == args.size())
                return UsageError("nach -s fehlt die Größe");
            // The value is consumed here, so the loop does not see it again as a file.
            const std::string& text = args[++i];
            // from_chars must consume the whole text: "64" passes, "64px" stops early and "+64"
            // fails, so both are usage errors, as is any number outside kMinThumbnailSize to
            // kMaxThumbnailSize.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
            if (error != std::errc() || end != text.data() + text.size() || size < tesselino::kMinThumbnailSize ||
                size > tesselino::kMaxThumbnailSize)
                return UsageError("die Größe \"" + text + "\" ist keine Zahl von 8 bis 1024");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unbekannte Option \"" + arg + "\"");
        } else {
            files.push_back(arg);
        }
    }
    if (size == 0)
        return UsageError("es fehlt die Größe (-s GRÖSSE)");
    // The first file is read and the second written; one name, or three or more, is refused.
    if (files.size() != 2)
        return UsageError("es braucht genau eine Eingabe- und eine Ausgabedatei");

    // The read is capped at kMaxThumbnailInputBytes, so an oversized file fails here before any
    // decoding.
    auto bytes = tesselino::ReadFileBytes(files[0], tesselino::kMaxThumbnailInputBytes);
    if (!bytes) {
        std::cerr << "tesselino-thumbnailer: " << files[0] << ": " << bytes.error().message << "\n";
        return 1;
    }
    // Building the thumbnail, encoding it and writing it each stop at their first failure with
    // status 1; every message names the file involved except the one from encoding.
    auto thumbnail = tesselino::MakeSavedGameThumbnail(*bytes, size);
    if (!thumbnail) {
        std::cerr << "tesselino-thumbnailer: " << files[0] << ": " << thumbnail.error().message << "\n";
        return 1;
    }
    auto png = tesselino::EncodePng(*thumbnail);
    if (!png) {
        std::cerr << "tesselino-thumbnailer: " << png.error().message << "\n";
        return 1;
    }
    if (auto written = tesselino::WriteFileAtomically(files[1], *png); !written) {
        std::cerr << "tesselino-thumbnailer: " << files[1] << ": " << written.error().message << "\n";
        return 1;
    }
    return 0;
}
