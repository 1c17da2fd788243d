/*
 * Installs without windows from the command line. Parse reads the options; RunSilentSetup then
 * picks the package, reads and checks it, fills in the default folder and group, and drives the
 * same Installer steps as the wizard. ConsoleDialogs and ConsoleProgress take the place of the
 * windows, printing messages to the error stream and progress to the output stream. Each failure
 * is reported on the error stream and ends with its own return value.
 */
#include "setup/core/SilentSetup.h"

#include "setup/core/Installer.h"
#include "setup/core/PackageCheck.h"
#include "setup/core/PackageFinder.h"
#include "setup/core/PackageReader.h"
#include "setup/core/SetupTexts.h"
#include "setup/core/UninstallEntry.h"

#include <algorithm>
#include <optional>

namespace tesselino::setup {

const char* const kSetupUsage = "Aufruf: setup [--silent [--dir ORDNER] [--group GRUPPE] [--package NAME] [--run]]\n"
                                "\n"
                                "Ohne Argumente führt setup mit Fenstern durch die Installation des Pakets\n"
                                "(*.mvs) in seinem Ordner.\n"
                                "  --silent         installiert ohne Fenster\n"
                                "  --dir ORDNER     Installations-Ordner (sonst der des Pakets)\n"
                                "  --group GRUPPE   Programmgruppe im Startmenü (sonst die des Pakets)\n"
                                "  --package NAME   welches Paket, wenn mehrere im Ordner liegen\n"
                                "  --run            startet danach das Programm, das das Paket anbietet\n"
                                "  --help           zeigt diese Hilfe\n"
                                "  --version        zeigt die Version\n"
                                "Als root installiert setup für alle Benutzer: nach /opt, die Menüeinträge\n"
                                "nach /usr/local/share/applications.\n"
                                "Rückgabe: 0 installiert, 1 fehlgeschlagen, 2 falscher Aufruf oder kein Paket.\n";

namespace {

// A message box's lines joined by one blank each, however many breaks lay between.
std::string OneLine(const std::string& text)
{
    // Each break becomes at most one blank, and none is added after an existing blank or at the
    // start: "A\n\nB" gives "A B", and "\nA" gives "A".
    std::string line;
    for (char c : text) {
        if (c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

// Messages go to stderr.
class ConsoleDialogs : public SetupDialogs {
public:
    explicit ConsoleDialogs(std::ostream& err) : err_(err) {}
    void message(const std::string& caption, const std::string& text, SetupIcon icon) override
    {
        err_ << (icon == SetupIcon::Error ? "Fehler: " : "Hinweis: ") << OneLine(text) << "\n";
    }
    // Every question is answered No, so any step that asks for confirmation takes its No path
    // without a user.
    bool ask(const std::string&, const std::string&) override { return false; }

private:
    std::ostream& err_;
};

class ConsoleProgress : public InstallProgress {
public:
    explicit ConsoleProgress(std::ostream& out) : out_(out) {}
    // Prints n and count as given, for example "Kopiere Datei 2 von 5: /opt/app/a.txt".
    void copyingFile(int n, int count, int, const std::string&, const std::string& destination) override
    {
        out_ << "Kopiere Datei " << n << " von " << count << ": " << destination << "\n";
    }
    void shortcutCreated(const std::string& path) override { out_ << "Verknüpfung: " << path << "\n"; }
    void shortcutSkipped(const std::string& path) override
    {
        out_ << "Keine Desktop-Verknüpfung (kein Desktop-Ordner): " << path << "\n";
    }

private:
    std::ostream& out_;
};

struct SilentOptions {
    std::optional<std::string> folder;
    std::optional<std::string> group;
    std::optional<std::string> package;
    bool run = false;
};

Result<SilentOptions> Parse(const std::vector<std::string>& args)
{
    SilentOptions options;
    bool silent = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The three value options share one branch through a pointer to the field they fill.
        std::optional<std::string>* target = arg == "--dir"       ? &options.folder
                                             : arg == "--group"   ? &options.group
                                             : arg == "--package" ? &options.package
                                                                  : nullptr;
        if (target) {
            // A value option given as the last argument has nothing to take and is refused.
            // Otherwise the next argument becomes the value even if it begins with "--", and a
            // repeated option keeps its last value.
            if (i + 1 >= args.size())
                return Fail(arg + " braucht einen Wert", Problem::Kind::InvalidInput);
            *target = args[++i];
        } else if (arg == "--silent") {
            silent = true;
        } else if (arg == "--run") {
            options.run = true;
        } else {
            return Fail("unbekannte Option \"" + arg + "\"", Problem::Kind::InvalidInput);
        }
    }
    // Without --silent every option list is refused, an empty one included.
    if (!silent)
        return Fail("diese Optionen gelten nur mit --silent", Problem::Kind::InvalidInput);
    return options;
}

}  // namespace

int RunSilentSetup(const std::vector<std::string>& args, const std::filesystem::path& programFolder, std::ostream& out,
                   std::ostream& err)
{
    const auto options = Parse(args);
    if (!options) {
        err << "setup: " << options.error().message << "\n\n" << kSetupUsage;
        return SilentBadUsage;
    }

    const std::vector<std::string> packages = FindPackages(programFolder);
    std::string name;
    // A named package must match a found file name exactly, even when only one package was found.
    if (options->package) {
        if (std::find(packages.begin(), packages.end(), *options->package) == packages.end()) {
            err << "setup: kein Paket \"" << *options->package << "\" in " << programFolder.string() << "\n";
            return SilentBadUsage;
        }
        name = *options->package;
    } else if (packages.size() == 1) {
        name = packages.front();
    } else if (packages.empty()) {
        err << "setup: In " << programFolder.string() << " liegt keine Installationsdatei (*.mvs).\n";
        return SilentBadUsage;
    } else {
        err << "setup: Mehrere Pakete gefunden; wählen Sie eines mit --package:\n";
        for (const std::string& found : packages)
            err << "  " << found << "\n";
        return SilentBadUsage;
    }

    const std::filesystem::path packagePath = programFolder / name;
    auto package = ReadPackage(packagePath);
    if (!package) {
        err << "Fehler: " << kPackageReadError << " " << packagePath.string() << ": "
            << texts::ReasonOf(package.error()) << ".\n";
        return SilentFailed;
    }
    // This is the same package check as the wizard's, with the first refusal flattened to one
    // line.
    if (const auto refused = RefusedTexts(*package); !refused.empty()) {
        err << "Fehler: " << OneLine(texts::Refusal(refused.front())) << "\n";
        return SilentFailed;
    }
    const SetupPlaces places = SetupPlaces::fromEnvironment();
    // value_or evaluates its argument, so the default folder is worked out even when --dir is
    // given.
    const std::string folder = options->folder.value_or(DefaultInstallFolder(*package, places));
    const std::string group = options->group.value_or(package->defaultProgramGroup());
    out << "Paket: " << package->displayName() << " (" << packagePath.string() << ")\n";
    out << "Installations-Ordner: " << folder << "\n";
    out << "Programmgruppe: " << group << "\n";

    ConsoleDialogs dialogs(err);
    ConsoleProgress progress(out);
    Installer installer(*package, packagePath.string(), dialogs, progress);
    // The steps run in this order and stop at the first one that returns false.
    if (!installer.prepare(folder, group, places) || !installer.copyFiles() || !installer.createShortcuts() ||
        !installer.writeRecords())
        return SilentFailed;
    // The uninstall data path is installFolder joined directly to the file name, with no separator
    // added.
    out << "Deinstallationsdaten: " << installer.plan().installFolder << texts::kUninstallFileName << "\n";
    out << "Registrierung: " << UninstallKeyRecord(installer.uninstallHive(), package->programName) << "\n";
    if (options->run) {
        if (package->runFlag) {
            // runFileIndex minus one is used as the index into plan().paths, so a value of 1 names
            // the first planned path.
            out << "Starte: " << installer.plan().paths[package->runFileIndex - 1] << "\n";
            installer.startProgram();
        } else {
            // --run without a program offered by the package only warns; the installation still
            // counts as done.
            err << "Warnung: Das Paket nennt kein Programm zum Starten.\n";
        }
    }
    out << "Fertig: " << package->displayName() << " ist installiert.\n";
    return SilentInstalled;
}

}  // namespace tesselino::setup
