// The main window's side of keeping the running game between runs: the
// lock on the state folder, the writer thread, when to keep, the signals and
// the session's end, and bringing the kept game back at start.
#include "game/engine/EngineTexts.h"
#include "game/engine/UserDialogs.h"
#include "game/persistence/DamagedKeptGame.h"
#include "game/persistence/KeptGamePlace.h"
#include "game/persistence/KeptGameWriter.h"
#include "game/persistence/LoadGameFromFile.h"
#include "game/persistence/RunningGameKeeper.h"
#include "game/persistence/Settings.h"
#include "game/play/PlaySurface.h"
#include "game/play/SurfaceTexts.h"
#include "game/windows/play/UnitMain.h"
#include "game/windows/play/UnitMotivFenster.h"
#include "platform/TerminationSignals.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace tesselino {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The waiting kept game the player was told about, so that later starts only note it.
constexpr std::string_view kWaitingToldSetting = "KeptGame_waitingTold";

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The window that keeps its game, for exit(): the platform plugin ends the
// program that way when the display goes (X server or compositor gone),
// without returning from the message loop.
TformMain* keepingAtExit = nullptr;

}  // namespace

void KeepAtExit()
{
    if (keepingAtExit)
        keepingAtExit->keepAtExit();
}

void TformMain::keepAtExit()
{
    keepingAtExit = nullptr;
    if (keeper_ && !closedOnce_)
        KeepNow();
}

void TformMain::stopKeepingAtExit()
{
    if (keepingAtExit == this)
        keepingAtExit = nullptr;
}

void TformMain::KeepRunningGame(const KeptGamePlace& place)
{
    if (keeper_)
        return;
    keepFolder_ = place.folder();
    if (auto made = place.MakeFolder(); !made) {
        keepProblemWaiting_ = made.error();
        QTimer::singleShot(0, this, [this] { tellKeepProblem(*keepProblemWaiting_); });
        return;
    }
    auto lock = FolderLock::Take(place.folder());
    if (!lock) {
        if (FolderLock::HeldElsewhere(lock.error())) {
            notKept_ = true;
            showKeepNote(Text(kNotKeptNote));
        } else {
            keepProblemWaiting_ = lock.error();
            QTimer::singleShot(0, this, [this] { tellKeepProblem(*keepProblemWaiting_); });
        }
        return;
    }
    keepLock_.emplace(std::move(*lock));
    RemoveUnfinishedWrites(place);
    keepWriter_ = std::make_unique<KeptGameWriter>(place.gamePath(), [this](const Result<void>& result) {
        QMetaObject::invokeMethod(
            this, [this, result] { keepWritten(result); }, Qt::QueuedConnection);
    });
    keeper_ = std::make_unique<RunningGameKeeper>(*keepWriter_);
    static const bool atExitRegistered = std::atexit(KeepAtExit) == 0;
    if (atExitRegistered)
        keepingAtExit = this;
    keepTimer_ = new QTimer(this);
    keepTimer_->setObjectName(QStringLiteral("keepTimer"));
    keepTimer_->setSingleShot(true);
    // To the millisecond: a coarse timer may fire 5 % late.
    keepTimer_->setTimerType(Qt::PreciseTimer);
    connect(keepTimer_, &QTimer::timeout, this, &TformMain::keepTimerTimeout);

    if (auto fd = TerminationSignals::Watch()) {
        signalNotifier_ = new QSocketNotifier(*fd, QSocketNotifier::Read, this);
        connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
            if (TerminationSignals::Next(signalNotifier_->socket()) != 0)
                endWithoutQuestion();
        });
    }
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { SessionEnds(); });
    // Ended without a close (the session manager's quit): as a close without the question.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!closedOnce_) {
            KeepNow();
            FormClose();
            closedOnce_ = true;
        }
        stopKeeping();
    });
}

bool TformMain::ResumeKeptGame()
{
    if (!keeper_)
        return false;
    const std::string path = keepWriter_->path();
    if (!Exists(path))
        return false;
    // Never deleted: the player finds it beside the next kept game.
    auto moveAside = [&] {
        auto moved = MoveDamagedKeptGameAside(KeptGamePlace(keepFolder_), TodayForFileName());
        const QString text = moved ? Text(kDamagedText).arg(QString::fromStdString(*moved))
                                   : Text(kDamagedNotMovedText).arg(QString::fromStdString(path));
        dialogs_.inform(kHintCaption, text.toStdString());
    };
    // Read once, mapped; a damaged file is refused without the incompatibility message.
    const LoadGameResult result = ResumeGameFromFile(state_, dialogs_, path, [&] { play_->EndCarry(); });
    if (result.Outcome == LoadOutcome::GameEnded) {
        // The player gave up looking for the motif: no game runs, but the
        // kept one stays for another try.
        apply(play_->AbortGame());
        waitForMotif(result.Header);
        return false;
    }
    if (result.Outcome != LoadOutcome::Loaded) {
        moveAside();
        return false;
    }
    apply(play_->GameLoaded());
    setFieldScrollRanges();
    updateStoreRows();
    setStoreScrollSteps();
    restoreView(ReadViewState(path));
    if (state_.Finished) {
        // A finished game is not resumed.
        apply(play_->AbortGame());
        keeper_->Ended();
        return false;
    }
    if (partners_.resumedTexts) {
        SaveOptions texts;
        if (const auto& header = result.Header) {
            texts.PlayerName = HeaderText(header->PlayerName);
            texts.Comment = HeaderText(header->Comment);
            texts.CommentIncluded = header->CommentIncluded != 0;
            texts.ShowCommentOnLoad = header->ShowCommentOnLoad != 0;
        }
        partners_.resumedTexts(texts, result.CommentToShow.value_or(std::string()));
    }
    if (partners_.motivFenster && ReadIntSetting("MotivWindow_visible", 0) != 0) {
        action(QStringLiteral("Motivfenster1"))->setChecked(true);
        partners_.motivFenster->show();
    }
    state_.StartTick = state_.CurrentTick();
    if (isMinimized())
        state_.PauseClock();
    showKeepNote(Text(kResumedNote));
    return true;
}

// A passing message: while it shows, the bar's panels step aside for it and
// keep their widths.
void TformMain::showKeepNote(const QString& text)
{
    // Before the window is up the panels are not visible yet, so the message
    // could not push them aside: it waits for the first showing.
    if (!isVisible()) {
        pendingKeepNote_ = text;
        return;
    }
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text, kKeepNoteMs);
}

SaveOptions TformMain::keptTexts() const
{
    return partners_.keptTexts ? partners_.keptTexts() : SaveOptions{};
}

void TformMain::KeepNow()
{
    if (!keeper_)
        return;
    keeper_->SetView(currentView());
    keeper_->KeepNow(state_, keptTexts(), play_->CarriedPiece() != 0);
    keepTimer_->stop();  // nothing waits any more
}

void TformMain::keepBeforePickUp()
{
    if (keeper_ && play_->CarriedPiece() == 0) {
        keeper_->SetView(currentView());
        keeper_->BeforePickUp(state_, keptTexts());
    }
}

void TformMain::tellKeepProblemOnceDropped()
{
    // A problem found while carrying waits until the piece is down.
    if (keepProblemWaiting_ && play_->CarriedPiece() == 0)
        tellKeepProblem(*keepProblemWaiting_);
}

void TformMain::keepChanged()
{
    if (!keeper_ || !state_.Running)
        return;
    if (state_.Finished) {
        keeper_->Ended();
        keepTimer_->stop();
        return;
    }
    const std::uint32_t now = state_.CurrentTick();
    keeper_->Changed(now);
    if (!keepTimer_->isActive())
        keepTimer_->start(static_cast<int>(keeper_->msUntilDue(now)));
}

void TformMain::keepTimerTimeout()
{
    if (!keeper_ || !keeper_->changeWaiting())
        return;
    const std::uint32_t now = state_.CurrentTick();
    keeper_->SetView(currentView());
    keeper_->Tick(state_, keptTexts(), play_->CarriedPiece() != 0, now);
    // Early by the tick counter's reckoning: the rest of the wait.
    if (keeper_->changeWaiting())
        keepTimer_->start(static_cast<int>(keeper_->msUntilDue(now)));
    else
        keepTimer_->stop();
}

void TformMain::waitForMotif(const std::optional<SavedGameHeader>& header)
{
    std::string motif;
    std::string told;
    if (header) {
        motif = HeaderText(header->MotifPath);
        told = motif + '|' + std::to_string(header->MotifChecksum);
    }
    keptGameWaits_ = true;
    const QString name = QString::fromStdString(motif);
    if (!told.empty() && ReadSetting(kWaitingToldSetting) == told) {
        showKeepNote(Text(kWaitingForMotifNote).arg(name));
        return;
    }
    dialogs_.inform(kHintCaption, Text(kWaitingForMotifText).arg(name).toStdString());
    // Unwritten, the box only comes once more at the next start.
    [[maybe_unused]] const auto written = WriteSetting(kWaitingToldSetting, told);
}

bool TformMain::moveWaitingGameAside()
{
    if (!keptGameWaits_)
        return true;
    keptGameWaits_ = false;
    auto moved = MoveWaitingKeptGameAside(KeptGamePlace(keepFolder_), TodayForFileName());
    if (!moved) {
        dialogs_.inform(kHintCaption,
                        Text(kWaitingNotMovedText).arg(QString::fromStdString(moved.error().message)).toStdString());
        return false;
    }
    dialogs_.inform(kHintCaption, Text(kWaitingMovedText).arg(QString::fromStdString(*moved)).toStdString());
    return true;
}

void TformMain::keptGameReplaced()
{
    if (notKept_)
        showKeepNote(Text(kNotKeptNote));  // again for the new game
    if (!keeper_)
        return;
    if (!moveWaitingGameAside()) {
        // Never over the waiting game: this window keeps nothing from now
        // on, and closing asks before the game goes.
        stopKeeping();
        return;
    }
    keeper_->SetView(currentView());
    keeper_->Replaced(state_, keptTexts());
    keepTimer_->stop();
    showKeepNote({});
}

void TformMain::keptGameEnded()
{
    if (!keeper_)
        return;
    keeper_->Ended();
    keepTimer_->stop();
    showKeepNote({});
}

void TformMain::keepWritten(const Result<void>& result)
{
    if (result || keepProblemTold_)
        return;
    keepProblemWaiting_ = result.error();
    // Not while a group is in the hand: the message waits for the drop.
    if (play_->CarriedPiece() == 0)
        tellKeepProblem(*keepProblemWaiting_);
}

void TformMain::tellKeepProblem(const Problem& problem)
{
    if (keepProblemTold_)
        return;
    keepProblemTold_ = true;
    keepProblemWaiting_.reset();
    const QString folder = QString::fromStdString(keepFolder_);
    QString reason;
    switch (problem.systemError) {
    case ENOSPC:
    case EDQUOT: reason = Text(kKeepReasonDiskFull); break;
    case EACCES:
    case EPERM:
    case EROFS: reason = Text(kKeepReasonNoRights).arg(folder); break;
    case ENOTDIR:
    case EEXIST: reason = Text(kKeepReasonNoFolder).arg(folder); break;
    default: reason = Text(kKeepReasonOther).arg(folder); break;
    }
    dialogs_.inform(kKeepProblemCaption, Text(kKeepProblemText).arg(reason).toStdString());
}

bool TformMain::gameWouldBeLost() const
{
    if (!state_.Running)
        return false;
    // Not kept: a second program, a folder that failed, a keep that failed,
    // or a finished game (only unfinished games are kept).
    return !keeper_ || state_.Finished || keepProblemTold_ || keepProblemWaiting_.has_value();
}

void TformMain::stopKeeping()
{
    stopKeepingAtExit();
    if (keepTimer_)
        keepTimer_->stop();
    keeper_.reset();
    keepWriter_.reset();
    keepLock_.reset();
}

void TformMain::SessionEnds()
{
    // The session manager ends the program next. Had another program
    // cancelled the logout, a later close must ask again: nothing tells of
    // that but the player going on, so the first key or click ends it.
    KeepNow();
    if (!sessionEnding_)
        qApp->installEventFilter(this);
    sessionEnding_ = true;
}

void TformMain::endWithoutQuestion()
{
    endingWithoutQuestion_ = true;
    // The window already went (a message after it held the loop): end now.
    if (closedOnce_) {
        QCoreApplication::quit();
        return;
    }
    // An open dialog gives way first (as if cancelled); the close follows
    // once its loop has returned.
    for (int i = 0; i < 8 && QApplication::activeModalWidget(); ++i)
        QApplication::activeModalWidget()->close();
    QTimer::singleShot(0, this, [this] { close(); });
}

void TformMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Time the window spends minimised is no play time.
    if (isMinimized())
        state_.PauseClock();
    else
        state_.ResumeClock();
}

}  // namespace tesselino
