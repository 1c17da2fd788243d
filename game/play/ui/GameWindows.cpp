/*
 * Builds the main window and the windows it works with, in a fixed order recorded in order_, then
 * hands those windows to the main window through setPartners. When no UserDialogs is passed in, a
 * Qt-based one is created here, owned by this object and parented to the main window. That one
 * also gets a picture chooser and a progress sink that reach back into these windows.
 */
#include "game/play/ui/GameWindows.h"

#include "game/designer/UnitPuzzleDesigner.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/ui/QtUserDialogs.h"
#include "game/engine/ui/UnitNeuSpiel.h"
#include "game/play/ui/ProgramPictures.h"
#include "game/play/ui/UnitUeber.h"
#include "widgets/MVOpenPicDialog.h"

#include <QApplication>
#include "game/engine/ui/UnitWarten.h"
#include "game/persistence/ui/UnitOptionen.h"
#include "game/persistence/ui/UnitSpeicherOptionen.h"
#include "game/persistence/ui/UnitSpielLaden.h"
#include "game/play/ui/UnitMain.h"
#include "game/play/ui/UnitMotivFenster.h"

namespace tesselino {

GameWindows::GameWindows(UserDialogs* dialogs)
{
    // A caller-supplied dialogs object is used as given; only the fallback gets the picture
    // chooser and progress sink below.
    if (!dialogs) {
        qtDialogs_ = std::make_unique<QtUserDialogs>();
        dialogs = qtDialogs_.get();
    }
    main_ = std::make_unique<TformMain>(*dialogs);
    order_ << main_.get();
    if (qtDialogs_) {
        qtDialogs_->setParent(main_.get());
        qtDialogs_->setPictureChooser([this](const std::string& title, const std::string& folder) {
            // The main window's picture dialog, OpenPicDialog1.
            TOpenPicDialog dialog;
            // While a modal dialog is open, the picture dialog is parented to it so that it opens
            // above that dialog rather than behind it.
            dialog.setParentWidget(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                      : main_.get());
            dialog.setTitle(QString::fromStdString(title));
            dialog.setInitialDir(QString::fromStdString(folder));
            return dialog.Execute() ? std::optional<std::string>(dialog.fileName().toStdString()) : std::nullopt;
        });
    }

    // The other windows belong to the main window and go with it.
    TformMain* owner = main_.get();
    // The waiting window reads the clock through the main window's state at call time, so it shows
    // the current tick.
    warten_ = new TformWarten([owner] { return owner->state().CurrentTick(); }, owner);
    order_ << warten_;
    if (qtDialogs_)
        qtDialogs_->setProgressSink([this](const std::string& text, double fraction) {
            warten_->ShowProgress(QString::fromStdString(text), fraction);
        });

    // Each partner is created with the main window as its Qt parent, so it is destroyed along with
    // that window.
    MainWindowPartners partners;
    partners.warten = warten_;
    warten_->setAnimationStrip(ProgramPicture(ProgramPictureName::AnimationStrip));
    partners.neuSpiel = new TformNeuSpiel(main_->state(), *dialogs, ProgramRandom(), owner);
    order_ << partners.neuSpiel;
    partners.motivFenster = new TformMotivFenster(owner->state(), owner);
    order_ << partners.motivFenster;
    partners.puzzleDesigner = new TformPuzzleDesigner(owner->state().Curves, *dialogs, owner);
    order_ << partners.puzzleDesigner;
    partners.spielLaden = new TformSpielLaden(owner);
    order_ << partners.spielLaden;
    partners.speicherOptionen = new TformSpeicherOptionen(owner);
    order_ << partners.speicherOptionen;
    partners.ueber = new TformUeber(*dialogs, owner);
    order_ << partners.ueber;
    partners.optionen = new TformOptionen(*dialogs, owner);
    order_ << partners.optionen;
    // Partners are handed over only after all of them exist; the main window places the motif
    // window from them on its first show.
    main_->setPartners(partners);
}

GameWindows::~GameWindows() = default;

}  // namespace tesselino
