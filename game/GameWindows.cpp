/*
 * Builds the main window and the windows that work with it, and wires them together through
 * callbacks. With no dialogs passed in, it makes its own Qt dialogs and points their picture
 * chooser, completion window and progress sink at these windows. Every other window is created
 * with the main window as its Qt parent and is listed in order_ in creation order. The callbacks
 * gathered in MainWindowPartners are handed to the main window once, after all of them are set.
 */
#include "game/GameWindows.h"

#include "game/engine/RandomGenerator.h"
#include "game/windows/designer/UnitPuzzleDesigner.h"
#include "game/windows/engine/UnitNeuSpiel.h"
#include "game/windows/engine/UnitWarten.h"
#include "game/windows/kit/ProgramPictures.h"
#include "game/windows/kit/QtUserDialogs.h"
#include "game/windows/persistence/GameFileCommands.h"
#include "game/windows/persistence/UnitOptionen.h"
#include "game/windows/persistence/UnitSpeicherOptionen.h"
#include "game/windows/persistence/UnitSpielLaden.h"
#include "game/windows/play/UnitFertig.h"
#include "game/windows/play/UnitMain.h"
#include "game/windows/play/UnitMotivFenster.h"
#include "game/windows/play/UnitUeber.h"
#include "widgets/MVOpenPicDialog.h"

#include <QApplication>
#include <QFileInfo>

namespace tesselino {

GameWindows::GameWindows(UserDialogs* dialogs)
{
    // A given dialogs object is used as it is; the Qt hooks below are then left unset, and the
    // progress sink is not routed to the wait window.
    if (!dialogs) {
        qtDialogs_ = std::make_unique<QtUserDialogs>();
        dialogs = qtDialogs_.get();
    }
    // The main window comes first because every later window takes it as owner and shares its game
    // state.
    main_ = std::make_unique<TformMain>(*dialogs);
    order_ << main_.get();
    if (qtDialogs_) {
        qtDialogs_->setParent(main_.get());
        qtDialogs_->setPictureChooser([this](const std::string& title, const std::string& folder,
                                             const std::string& currentMotif) {
            // The main window's picture dialog, OpenPicDialog1.
            TOpenPicDialog dialog;
            // The chooser sits over whatever modal window is open, such as the new-game dialog,
            // else over the main window.
            dialog.setParentWidget(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : main_.get());
            dialog.setTitle(QString::fromStdString(title));
            dialog.setInitialDir(QString::fromStdString(folder));
            // The caller's motif, else the running game's; a folder that is gone is left out.
            const GameState& game = main_->state();
            // The caller's motif comes first, then the running game's; with neither, no motif
            // folder is set.
            const std::string motif = !currentMotif.empty() ? currentMotif : game.Running ? game.MotifPath : "";
            if (!motif.empty())
                dialog.setMotifFolder(QFileInfo(QString::fromStdString(motif)).absolutePath());
            // A cancelled dialog gives nullopt; otherwise the chosen file name.
            return dialog.Execute() ? std::optional<std::string>(dialog.fileName().toStdString()) : std::nullopt;
        });
        qtDialogs_->setCompletionWindow(
            [this](const std::string& caption, const std::string& text, const CompletionReport& report) {
                TformFertig window(main_.get());
                return window.Execute(QString::fromStdString(caption), QString::fromStdString(text), report);
            });
    }

    // The other windows belong to the main window and go with it.
    TformMain* owner = main_.get();
    // The wait window reads its clock from the game state's CurrentTick through the main window.
    warten_ = new TformWarten([owner] { return owner->state().CurrentTick(); }, owner);
    order_ << warten_;
    if (qtDialogs_)
        qtDialogs_->setProgressSink([this](const std::string& text, double fraction) {
            warten_->ShowProgress(QString::fromStdString(text), fraction);
        });

    MainWindowPartners partners;
    // The strip is made for the wait window's device pixel ratio at the time it is asked for.
    warten_->setAnimationStripSource([this] { return AnimationStripFor(warten_->devicePixelRatioF()); });
    GameState& state = owner->state();
    auto* neuSpiel = new TformNeuSpiel(state, *dialogs, ProgramRandom(), owner);
    order_ << neuSpiel;
    partners.runNewGame = [neuSpiel](const NewGameSettings& start) { return neuSpiel->Run(start); };
    partners.motivFenster = new TformMotivFenster(state, owner);
    order_ << partners.motivFenster;
    auto* designer = new TformPuzzleDesigner(state.Curves, *dialogs, owner);
    order_ << designer;
    partners.openDesigner = [designer] { designer->Open(false); };
    auto* spielLaden = new TformSpielLaden(owner);
    order_ << spielLaden;
    // These callbacks hold the main window's state by reference, so they act on the game the main
    // window shows.
    partners.loadGame = [&state, dialogs, spielLaden](const LoadGameHooks& hooks) {
        LoadGameCommand(state, *dialogs, *spielLaden, hooks);
    };
    partners.loadGameFile = [&state, dialogs](const std::string& path, const LoadGameHooks& hooks) {
        LoadGameFileCommand(state, *dialogs, path, hooks);
    };
    auto* speicherOptionen = new TformSpeicherOptionen(owner);
    order_ << speicherOptionen;
    partners.saveGame = [&state, dialogs, speicherOptionen] {
        return SaveGameCommand(state, *dialogs, *speicherOptionen);
    };
    partners.keptTexts = [speicherOptionen] { return KeptGameTexts(*speicherOptionen); };
    partners.resumedTexts = [speicherOptionen](const SaveOptions& texts, const std::string& commentShown) {
        RestoreKeptGameTexts(*speicherOptionen, texts, commentShown);
    };
    partners.exportGame = [&state, dialogs] { ExportGameCommand(state, *dialogs); };
    partners.ueber = new TformUeber(*dialogs, owner);
    order_ << partners.ueber;
    auto* optionen = new TformOptionen(*dialogs, owner);
    order_ << optionen;
    partners.runOptions = [optionen](GameOptions& values) { return optionen->Execute(values); };
    // Given last, so every callback the main window gets is already set.
    main_->setPartners(partners);
}

// Defined here, where TformMain and QtUserDialogs are complete types, so that their unique_ptr
// members can delete them.
GameWindows::~GameWindows() = default;

}  // namespace tesselino
