/*
 * Drives SetupWizard end to end against scripted pages and scripted dialogs inside a temporary
 * folder. ScriptedPages answers each page call from a queue of Steps. It logs page names and the
 * lists and defaults it was handed, and writes any typed text back through the folder or group
 * reference. Once the queue runs dry, every page answers Cancel. The fixture points the registry
 * root environment variable and the program files, start menu and desktop folders into the
 * temporary root, so a run only touches that tree. Each test then compares the logged page order,
 * the dialog captions and texts, and the files left behind.
 */
#include "setup/core/SetupWizard.h"
#include "setup/core/WizardTexts.h"
#include "tests/setup/ScriptedSetupDialogs.h"
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace tesselino::setup;
using namespace tesselino::setup::testing;

namespace {

struct Step {
    // The defaults make {} mean Next with nothing typed and no index; chosen stays -1 unless a
    // step names a package index.
    Step(PageResult r = PageResult::Next, std::optional<std::string> t = std::nullopt, int c = -1)
        : result(r), text(std::move(t)), chosen(c)
    {
    }
    PageResult result;
    std::optional<std::string> text;  // typed into the page's edit
    // Written back by showChoice only; every other page ignores it.
    int chosen;
};

// Answers each page from a queue and records which pages were shown.
class ScriptedPages : public WizardPages {
public:
    void showFailure() override { shown.push_back("failure"); }
    PageResult showChoice(const std::vector<std::string>& lines, int& chosen) override
    {
        shown.push_back("choice");
        choiceLines = lines;
        // Each showChoice call consumes one step, so a wizard that shows the choice page again
        // after a refusal takes the following step.
        const Step step = next();
        chosen = step.chosen;
        return step.result;
    }
    // Not added to shown, so it never shifts the page order the tests compare; only the latest
    // banner is kept.
    void showBanner(const Package& package) override { banner = package.displayName(); }
    PageResult showWelcome(const Package&) override
    {
        shown.push_back("welcome");
        return next().result;
    }
    PageResult showFolder(const Package&, std::string& folder) override
    {
        shown.push_back("folder");
        // defaultFolder keeps only the latest value handed in, while shownFolders keeps every one,
        // which is how a refused folder being shown again as typed can be checked.
        defaultFolder = folder;
        shownFolders.push_back(folder);
        const Step step = next();
        // Without text the reference is left as the wizard filled it, so the wizard carries on
        // with its own default.
        if (step.text)
            folder = *step.text;
        return step.result;
    }
    PageResult showGroup(const Package&, const std::vector<std::string>& existing, std::string& group) override
    {
        shown.push_back("group");
        defaultGroup = group;
        groups = existing;
        const Step step = next();
        if (step.text)
            group = *step.text;
        return step.result;
    }
    // Takes no step from the queue and leaves run and help as the wizard set them.
    void showFinish(const Package&, bool& run, bool& help) override { shown.push_back("finish"); }

    Step next()
    {
        // An exhausted script answers Cancel rather than failing, so a test with too few steps
        // ends through the wizard's cancel path.
        if (steps.empty())
            return {PageResult::Cancel};
        Step step = steps.front();
        steps.pop_front();
        return step;
    }

    std::deque<Step> steps;
    std::vector<std::string> shown;
    std::vector<std::string> choiceLines;
    std::vector<std::string> groups;
    std::vector<std::string> shownFolders;
    std::string banner, defaultFolder, defaultGroup;
};

class SetupWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry root has to exist before it is exported; the setup folder is what run()
        // scans for packages.
        std::filesystem::create_directories(root / "registry");
        // Overwrite flag 1 replaces a value left by an earlier test; TearDown unsets it again.
        setenv("MORVAN_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        std::filesystem::create_directories(root / "setup");
        places.programFilesFolder = (root / "opt").string();
        places.startMenuFolder = (root / "apps").string();
        places.desktopFolder = (root / "desk").string();
        // One existing start menu folder, so the group page is handed the list {"Spiele"}.
        std::filesystem::create_directories(places.startMenuFolder + "/Spiele");
    }
    void TearDown() override { unsetenv("MORVAN_REGISTRY_ROOT"); }

    bool run()
    {
        // A fresh wizard for each call, but pages, dialogs and progress belong to the fixture, so
        // their logs keep collecting across calls.
        SetupWizard wizard(pages, dialogs, progress, places);
        return wizard.run(root / "setup");
    }
    // SetUp does not create this folder, so its absence after a cancelled run shows that nothing
    // was installed.
    std::string folder() const { return (root / "ziel").string(); }

    TempFolder root;
    SetupPlaces places;
    ScriptedPages pages;
    ScriptedSetupDialogs dialogs;
    InstallProgress progress;
};

}  // namespace

TEST_F(SetupWizardTest, NoPackageShowsTheFailurePageOnly)
{
    // With no package in the setup folder, the failure page is the only page shown and run reports
    // false.
    EXPECT_FALSE(run());
    EXPECT_EQ(pages.shown, std::vector<std::string>{"failure"});
}

TEST_F(SetupWizardTest, OnePackageRunsWelcomeFolderGroupFinish)
{
    SamplePackage().writeTo(root / "setup/Tesselino.mvs");
    // Welcome Next, folder Next with folder() typed, group Next keeping its default; the fourth
    // step is spare because the finish page consumes none.
    pages.steps = {{}, {PageResult::Next, folder()}, {}, {}};
    EXPECT_TRUE(run());
    EXPECT_EQ(pages.shown, (std::vector<std::string>{"welcome", "folder", "group", "finish"}));
    EXPECT_EQ(pages.banner, "Tesselino 1.02");
    // The default folder is programFilesFolder joined with the package's install folder, ending in
    // a slash.
    EXPECT_EQ(pages.defaultFolder, places.programFilesFolder + "/Morvan-Software/Tesselino/");
    EXPECT_EQ(pages.defaultGroup, "Morvan-Software");
    // Only the folder made in SetUp exists, so the list has exactly one name.
    EXPECT_EQ(pages.groups, std::vector<std::string>{"Spiele"});
    EXPECT_TRUE(std::filesystem::exists(folder() + "/tesselino"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "/mvuninstall.dat"));
    EXPECT_TRUE(std::filesystem::exists(places.startMenuFolder + "/Morvan-Software/Tesselino/Tesselino.desktop"));
    // A run that reaches the finish page shows no dialog at all.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SetupWizardTest, TwoPackagesAskWhichOne)
{
    SamplePackage first;
    first.writeTo(root / "setup/a.mvs");
    SamplePackage second;
    second.description.programName = "Zweites";
    second.writeTo(root / "setup/b.mvs");

    // Step one is Next with chosen -1, which brings the Hinweis notice and the choice page again;
    // step two picks index 1, the second package; step three cancels on welcome, and the answer
    // true confirms that cancel.
    pages.steps = {{PageResult::Next}, {PageResult::Next, std::nullopt, 1}, {PageResult::Cancel}};
    dialogs.answers = {true};
    EXPECT_FALSE(run());
    // Each line is name plus version, in the order a.mvs, b.mvs.
    EXPECT_EQ(pages.choiceLines, (std::vector<std::string>{"Tesselino 1.02", "Zweites 1.02"}));
    EXPECT_EQ(pages.shown, (std::vector<std::string>{"choice", "choice", "welcome"}));
    EXPECT_EQ(pages.banner, "Zweites 1.02");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Hinweis");
    EXPECT_EQ(dialogs.shown[0].text,
              "Sie müssen auswählen, welche Anwendung auf Ihrem Computer\ninstalliert werden soll!");
    EXPECT_EQ(dialogs.shown[0].icon, SetupIcon::Information);
    // The cancel question names the chosen package, showing that the choice was carried into the
    // later pages.
    EXPECT_EQ(dialogs.shown[1].text, "Wollen Sie die Installation von Zweites wirklich abbrechen?");

    // "Abbruch" on the choice page ends at once, without a question.
    ScriptedPages cancelling;
    cancelling.steps = {{PageResult::Cancel}};
    ScriptedSetupDialogs quiet;
    // Its own pages and dialogs, so nothing from the fixture's logs mixes into these checks.
    SetupWizard wizard(cancelling, quiet, progress, places);
    EXPECT_FALSE(wizard.run(root / "setup"));
    EXPECT_EQ(cancelling.shown, std::vector<std::string>{"choice"});
    EXPECT_TRUE(quiet.shown.empty());
}

TEST_F(SetupWizardTest, BackAndCancelNavigate)
{
    SamplePackage().writeTo(root / "setup/p.mvs");
    pages.steps = {
        {PageResult::Next},                   // welcome
        {PageResult::Next, folder() + "/x"},  // folder
        {PageResult::Back, "Typed"},          // group: back
        {PageResult::Back, "/elsewhere"},     // folder: back
        {PageResult::Cancel},                 // welcome: cancel, No
        {PageResult::Next},                   // welcome
        {PageResult::Next, "relativ"},        // folder: refused, shown again with it
        {PageResult::Back},                   // folder: back
        {PageResult::Next},                   // welcome
        {PageResult::Cancel},                 // folder: cancel, Yes
    };
    // Answers are used in order: false on the first cancel question keeps the wizard going, true
    // on the second ends it.
    dialogs.answers = {false, true};
    EXPECT_FALSE(run());
    // Back from group returns to folder and Back from folder returns to welcome, while a refused
    // folder shows the folder page again without moving back.
    EXPECT_EQ(pages.shown, (std::vector<std::string>{"welcome", "folder", "group", "folder", "welcome", "welcome",
                                                     "folder", "folder", "welcome", "folder"}));
    // A refused folder comes back as typed; any other visit starts from the default again.
    EXPECT_EQ(pages.shownFolders, (std::vector<std::string>{pages.shownFolders[0], pages.shownFolders[0],
                                                            pages.shownFolders[0], "relativ", pages.shownFolders[0]}));
    EXPECT_EQ(pages.defaultFolder, places.programFilesFolder + "/Morvan-Software/Tesselino/");
    // Three dialogs: the first cancel question, the notice refusing "relativ", then the second
    // cancel question.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Setup");
    EXPECT_EQ(dialogs.shown[1].caption, "Hinweis");
    EXPECT_EQ(dialogs.shown[1].text, "Der Installations-Ordner \"relativ\" ist kein vollständiger Pfad (er muss "
                                     "mit \"/\" beginnen).\nEs wurde nichts installiert.");
    EXPECT_EQ(dialogs.shown[2].caption, "Setup");
    // None of the typed folders was created, since the run ended before anything was installed.
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(SetupWizardTest, ARefusedGroupComesBackAsTyped)
{
    SamplePackage().writeTo(root / "setup/p.mvs");
    // The typed group contains a line break, which the wizard refuses; the group page then comes
    // back, its cancel is confirmed by true.
    pages.steps = {{}, {PageResult::Next, folder()}, {PageResult::Next, "Spiele\n/x"}, {PageResult::Cancel}};
    dialogs.answers = {true};
    EXPECT_FALSE(run());
    EXPECT_EQ(pages.shown, (std::vector<std::string>{"welcome", "folder", "group", "group"}));
    // defaultGroup holds what the group page was handed last, so this shows the refused text was
    // handed back unchanged.
    EXPECT_EQ(pages.defaultGroup, "Spiele\n/x");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The control character appears in the message as the escape \x0A, not as a real line break.
    EXPECT_EQ(dialogs.shown[0].text, "Die Programmgruppe \"Spiele\\x0A/x\" enthält ein Steuerzeichen (etwa einen "
                                     "Zeilenumbruch).\nEs wurde nichts installiert.");
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST(WizardTexts, PagesSayWhatTheyShould)
{
    Package p;
    // Long name and version strings show that both are inserted whole into the text.
    p.programName = std::string(50, 'N');
    p.programVersion = std::string(10, 'V');
    EXPECT_EQ(texts::WelcomeText(p),
              "Willkommen.\n\nDieses Programm installiert " + p.programName + " " + p.programVersion +
                  " auf Ihrem Computer.\n\nWenn Sie " + p.programName +
                  " installieren wollen, klicken Sie bitte auf die Schaltfäche \"Weiter\". Möchten Sie die "
                  "Installation abbrechen, klicken Sie bitte auf \"Abbruch\"");
    p.homepageFlag = true;
    p.homepage = "www.morvan.de";
    // With homepageFlag set, a paragraph naming the homepage follows the base text after a blank
    // line.
    EXPECT_TRUE(texts::WelcomeText(p).ends_with(
        "\"Abbruch\"\n\nSofern Sie über einen Webbrowser verfügen, können Sie zuvor die Homepage des Herstellers "
        "(www.morvan.de) besuchen, um herauszufinden, ob bereits eine aktuellere Version zur Verfügung steht."));

    p.programName = "Tesselino";
    p.entries = {entry("a"), entry("b")};
    p.entries[0].dataSize = 1000;
    p.entries[1].dataSize = 24;
    // The required space is the sum of the entries' dataSize: 1000 + 24 = 1024 bytes.
    EXPECT_EQ(texts::FolderText(p),
              "Alle benötigten Dateien für Tesselino werden in den unten stehenden Ordner installiert.\n\n"
              "Sie können einen anderen Installations-Ordner angeben, indem Sie das Feld manuell editieren, oder "
              "auf die Schaltfläche \"Durchsuchen\" klicken.\n"
              "Ordner, die nicht existieren, werden vom Setup-Programm automatisch erzeugt.\n\n"
              "Auf dem gewählten Installations-Laufwerk muss eine freie Speicherkapazität von 1024 Bytes zur "
              "Verfügung stehen.");
    EXPECT_EQ(texts::GroupText(p), "Setup legt Verknüpfungen zu Tesselino im Startmenü an.\n\nDoppelklicken Sie "
                                   "bitte einen vorhandenen Ordner innerhalb des Startmenüs oder geben Sie einen "
                                   "neuen Namen ein.");
    EXPECT_EQ(texts::FinishText(p),
              "Setup ist nun beendet.\nTesselino wurde erfolgreich auf Ihrem Computer installiert.");
}

TEST(SetupWizard, HelpFileIsTheFirstHelpLikeFile)
{
    Package p;
    p.entries = {entry("tesselino"), entry("hauptue.HTML"), entry("x.chm")};
    // Index 1: the first entry that counts as a help file; ".HTML" in capitals still counts, and
    // the later x.chm is not picked.
    EXPECT_EQ(SetupWizard::helpFileIndex(p), 1);
    p.entries = {entry("tesselino")};
    // -1 when no entry counts as a help file.
    EXPECT_EQ(SetupWizard::helpFileIndex(p), -1);
}
