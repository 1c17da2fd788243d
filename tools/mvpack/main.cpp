// mvpack: builds installer packages (".mvs") from a manifest and lists them.
#include "platform/FileBytes.h"
#include "platform/HelpOrVersion.h"
#include "setup/core/PackageCheck.h"
#include "setup/core/PackageManifest.h"
#include "setup/core/PackageReader.h"
#include "setup/core/PackageWriter.h"
#include "setup/core/SetupTexts.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

using namespace tesselino::setup;

namespace {

// Printed after every usage error and for --help, so the exit codes listed at its end describe all
// three paths through main.
const char* const kUsage = "Aufruf:\n"
                           "  mvpack build MANIFEST -o PAKET.mvs [--from ORDNER]\n"
                           "  mvpack list PAKET.mvs\n"
                           "\n"
                           "build: baut ein Paket aus dem Manifest; die Quelldateien werden relativ zu\n"
                           "       ORDNER gesucht (sonst relativ zum Ordner des Manifests).\n"
                           "list:  zeigt Kopf und Dateien eines Pakets.\n"
                           "\n"
                           "  --help      zeigt diese Hilfe\n"
                           "  --version   zeigt die Version\n"
                           "\n"
                           "Rückgabe: 0 erledigt, 1 Fehler (Grund auf stderr), 2 falscher Aufruf.\n";

// Returns 2, the code the usage text gives for a wrong call.
int UsageError(const std::string& message)
{
    std::cerr << "mvpack: " << message << "\n\n" << kUsage;
    return 2;
}

// Returns 1, the code for a failure whose reason is on stderr.
int ReportFailure(const std::string& message)
{
    std::cerr << "mvpack: " << message << "\n";
    return 1;
}

// "Das Manifest "x" lässt sich nicht lesen: <the system's reason>."
int CannotUse(const std::string& what, const std::string& path, const std::string& verb,
              const tesselino::Problem& problem)
{
    return ReportFailure(what + " \"" + path + "\" lässt sich nicht " + verb + ": " + texts::ReasonOf(problem) + ".");
}

int Build(const std::string& manifestPath, const std::string& output, const std::string& from)
{
    auto text = tesselino::ReadFileBytes(manifestPath, 1 << 20);
    if (!text)
        return CannotUse("Das Manifest", manifestPath, "lesen", text.error());
    // Without --from, sources are found beside the manifest: "pkg/setup.txt" gives "pkg". A bare
    // "setup.txt" gives an empty path, which resolves against the current directory.
    const std::filesystem::path folder =
        from.empty() ? std::filesystem::path(manifestPath).parent_path() : std::filesystem::path(from);
    auto manifest = ParsePackageManifest(std::string(text->begin(), text->end()), folder);
    if (!manifest)
        return ReportFailure(manifestPath + ": " + manifest.error().message + ".");

    // The contents keep the order of manifest->sources, so BuildPackage can pair each buffer with
    // its description entry by position. The first unreadable source ends the build before
    // anything is written.
    std::vector<std::vector<std::uint8_t>> contents;
    for (const auto& source : manifest->sources) {
        auto bytes = tesselino::ReadFileBytes(source.string());
        if (!bytes)
            return CannotUse("Die Quelldatei", source.string(), "lesen", bytes.error());
        contents.push_back(std::move(*bytes));
    }
    auto package = BuildPackage(manifest->description, contents);
    if (!package)
        return ReportFailure(manifestPath + ": " + package.error().message + ".");
    // Output is only touched after the manifest, every source and the package build have all
    // succeeded.
    if (auto written = tesselino::WriteFileAtomically(output, *package); !written)
        return CannotUse("Das Paket", output, "schreiben", written.error());
    return 0;
}

const char* OnOff(bool on)
{
    return on ? "an" : "aus";
}

// Prints the header fields, then one numbered line per entry, then any reasons setup would refuse
// the package. Returns 1 only when the package cannot be read.
int List(const std::string& path)
{
    auto package = ReadPackage(path);
    if (!package)
        return ReportFailure(std::string(kPackageReadError) + " \"" + path + "\": " + texts::ReasonOf(package.error()) +
                             ".");
    const Package& p = *package;
    std::cout << p.displayName() << "\n"
              << "Untertitel:  " << p.subtitle << "\n"
              << "Ordner:      " << p.installFolder << "\n"
              << "Gruppe:      " << p.programGroup << "\n"
              << "Homepage:    " << p.homepage << " (" << OnOff(p.homepageFlag) << ")\n"
              << "Registry:    " << p.registryText << "\n"
              << "Starten:     " << OnOff(p.runFlag);
    if (p.runFlag)
        std::cout << ", Datei " << p.runFileIndex << " (" << p.entries[p.runFileIndex - 1].fileName << ")";
    std::cout << "\n"
              << "Hilfe:       " << OnOff(p.helpFlag) << "\n"
              << "Dateien:     " << p.entries.size() << ", " << p.requiredSpace() << " Bytes\n";
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        const PackageEntry& e = p.entries[i];
        std::cout << "  " << i + 1 << ". " << e.fileName << " (" << e.dataSize << " Bytes)";
        // A subfolder that is set but flagged to be ignored is still shown, marked as not used.
        if (e.useSubfolder)
            std::cout << " Unterordner \"" << e.subfolder << "\"" << (e.ignoreSubfolder ? " (nicht benutzt)" : "");
        if (e.startMenuLink)
            std::cout << " Startmenü \"" << e.startMenuLinkName << "\"";
        if (e.desktopLink)
            std::cout << " Desktop \"" << e.desktopLinkName << "\"";
        std::cout << "\n";
    }
    // A package can be read and still be refused by setup.
    for (const RefusedText& refused : RefusedTexts(p))
        std::cout << "Abgelehnt: " << texts::RefusalSentence(refused) << ".\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The program name is dropped, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return UsageError("Befehl fehlt");
    // Help and version are answered before the command is looked at, so "mvpack --help" works
    // without a command. An empty optional means neither was asked for.
    if (const auto answered = tesselino::AnswerHelpOrVersion(args, "mvpack", TESSELINO_VERSION, kUsage, std::cout))
        return *answered;
    if (args[0] == "list") {
        if (args.size() != 2)
            return UsageError("list erwartet genau eine Paketdatei");
        return List(args[1]);
    }
    if (args[0] == "build") {
        std::string manifest, output, from;
        // Options may come before or after the manifest, and a repeated option keeps its last
        // value. A trailing "-o" with nothing after it fails the first test and, starting with
        // "-", is reported as an unknown option. A second positional argument is reported as an
        // unknown argument.
        for (std::size_t i = 1; i < args.size(); ++i) {
            if ((args[i] == "-o" || args[i] == "--from") && i + 1 < args.size()) {
                (args[i] == "-o" ? output : from) = args[i + 1];
                ++i;
            } else if (manifest.empty() && !args[i].starts_with("-")) {
                manifest = args[i];
            } else {
                return UsageError((args[i].starts_with("-") ? "unbekannte Option \"" : "unbekanntes Argument \"") +
                                  args[i] + "\"");
            }
        }
        if (manifest.empty() || output.empty())
            return UsageError("build erwartet ein Manifest und -o PAKET.mvs");
        return Build(manifest, output, from);
    }
    // The message tells an unknown option apart from an unknown command word.
    if (args[0].starts_with("-"))
        return UsageError("unbekannte Option \"" + args[0] + "\"");
    return UsageError("unbekannter Befehl \"" + args[0] + "\"");
}
