// The end of a game in the main window: the time goes into the best times,
// the end window shows it, and the finished picture is shown whole.
#include "game/engine/EngineTexts.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/BestTimesKeeper.h"
#include "game/persistence/DamagedKeptGame.h"
#include "game/persistence/EnterFinishedGame.h"
#include "game/persistence/FileFolders.h"
#include "game/play/FinishedView.h"
#include "game/play/PlaySurface.h"
#include "game/play/SurfaceTexts.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/EmptyFieldHint.h"
#include "game/windows/play/StoreRowsHandle.h"
#include "game/windows/play/UnitBestzeiten.h"
#include "game/windows/play/UnitMain.h"
#include "platform/AccountName.h"
#include "platform/SystemErrorPhrase.h"

#include <QLayout>
#include <QScrollBar>
#include <QTimer>

namespace tesselino {

BestTimesKeeper& TformMain::bestTimes()
{
    if (!bestTimes_)
        bestTimes_ = std::make_unique<BestTimesKeeper>(BestTimesPath());
    return *bestTimes_;
}

void TformMain::finishGame()
{
    std::string player = keptTexts().PlayerName;
    if (player.empty())
        player = AccountName();
    const FinishedGameEntry entry = EnterFinishedGame(state_, bestTimes(), player, TodayForFileName());
    const CompletionChoice choice = dialogs_.showCompletion(kCongratulationCaption, kCongratulationText, entry.Report);
    if (!entry.MovedAside.empty()) {
        QString text = QString::fromUtf8(kBestTimesDamagedText).arg(QString::fromStdString(entry.MovedAside));
        dialogs_.inform(kHintCaption, text.toStdString());
    }
    // The time was written while the end window showed; a failure is told
    // once, after it, so the end itself never waits for the disk.
    if (auto written = bestTimes().Flush(); !written) {
        const int error = written.error().systemError;
        const QString reason =
            error ? QStringLiteral(" (%1)").arg(QString::fromStdString(SystemErrorPhrase(error))) : QString();
        dialogs_.error(kErrorCaption, QString::fromUtf8(kBestTimesNotWrittenText)
                                          .arg(QString::fromStdString(bestTimes().path()), reason)
                                          .toStdString());
    }
    showFinishedPicture();
    // After the mouse event that ended the game has run its course.
    if (choice == CompletionChoice::NewGame)
        QTimer::singleShot(0, this, &TformMain::NeuesSpiel1Click);
    else if (choice == CompletionChoice::ExportPicture)
        QTimer::singleShot(0, this, &TformMain::FertigesPuzzleexportieren1Click);
}

void TformMain::showStoreStripWhileNeeded()
{
    const bool needed = !(state_.Running && state_.Finished);
    if (teilePaintBox_->isVisibleTo(this) == needed)
        return;
    teilePaintBox_->setVisible(needed);
    repositoryScrollbar_->setVisible(needed);
    storeRowsHandle_->setVisible(needed);
    // The field takes the strip's room now, not at the next event.
    if (QLayout* l = teilePaintBox_->parentWidget()->layout())
        l->activate();
}

void TformMain::showFinishedPicture()
{
    showStoreStripWhileNeeded();
    // Built at the field's edge, the picture could not be centred in the view.
    if (CentrePictureOnField(state_))
        play_->RedrawField();
    const FieldView view = CentredView(FinishedPictureRect(state_), feldPaintBox_->width(), feldPaintBox_->height());
    if (view.zoom != play_->CurrentZoom())
        setZoom(view.zoom);
    // The surface keeps the position within its range; the scroll bars follow it.
    apply(play_->SetFieldScroll(view.scroll.x, view.scroll.y));
    const Point scroll = play_->FieldScroll();
    const QSignalBlocker blockX(xscrollTeileX_);
    const QSignalBlocker blockY(xscrollTeileY_);
    xscrollTeileX_->setValue(scroll.x);
    xscrollTeileY_->setValue(scroll.y);
}

void TformMain::showEmptyFieldHintWhileNoGame()
{
    const bool wanted = !state_.Running;
    if (wanted == emptyFieldHint_->isVisibleTo(feldPaintBox_))
        return;
    if (wanted)
        emptyFieldHint_->showFor(LastGame());
    else
        emptyFieldHint_->hide();
}

void TformMain::Bestzeiten1Click()
{
    auto read = bestTimes().Read();
    TformBestzeiten window(this);
    if (!read) {
        window.Execute(BestTimes{}, QStringLiteral("Die Bestzeiten können nicht gelesen werden (%1).")
                                        .arg(QString::fromStdString(bestTimes().path())));
        return;
    }
    QString note;
    if (!read->MovedAside.empty())
        note = QString::fromUtf8(kBestTimesDamagedText).arg(QString::fromStdString(read->MovedAside));
    window.Execute(read->Times, note);
}

}  // namespace tesselino
