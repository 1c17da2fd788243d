#pragma once
// Window tests that start games through the new game dialog and play them
// with the mouse.
#include "WindowTestSupport.h"

#include "game/GameWindows.h"
#include "game/persistence/Settings.h"
#include "game/play/PlaySurface.h"
#include "game/windows/engine/UnitNeuSpiel.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/UnitMain.h"
#include "platform/BitmapFile.h"
#include "support/ScriptedDialogs.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tesselino {

using testing::ScriptedDialogs;

inline void Send(QWidget* box, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

class NewGameTest : public testing::WindowTest {
protected:
    // A motif of w x h in colour bands, written as a bitmap beside the program.
    std::string writeMotif(int w, int h, const std::string& name = "motiv.bmp")
    {
        Picture motif(w, h, 24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                motif.setPixel(x, y, (x * 255 / w) << 16 | (y * 255 / h) << 8 | 0x40);
        const std::string path = programFolder() + name;
        EXPECT_TRUE(WriteBitmapFile(path, motif));
        return path;
    }

    // Runs the new game command; `inDialog` sees the dialog once it is armed.
    void newGame(std::function<void(TformNeuSpiel&)> inDialog)
    {
        QTimer::singleShot(0, [this, inDialog] {
            auto* dialog = qobject_cast<TformNeuSpiel*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialogSeenUnarmed = !dialog->armed();
            QTimer::singleShot(400, [dialog, inDialog] {
                inDialog(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            });
        });
        windows.main().NeuesSpiel1Click();
    }

    ScriptedDialogs dialogs;
    GameWindows windows{&dialogs};
    bool dialogSeenUnarmed = false;
};

class PlayTest : public NewGameTest {
protected:
    TformMain& main() { return windows.main(); }
    PlaySurface& play() { return windows.main().play(); }
    GameState& state() { return windows.main().state(); }

    // The field view's scroll position, in field pixels.
    Point scroll() { return {main().xscrollTeileX()->value(), main().xscrollTeileY()->value()}; }

    void scrollTo(int x, int y)
    {
        main().xscrollTeileX()->setValue(x);
        main().xscrollTeileY()->setValue(y);
        QApplication::processEvents();
        ASSERT_EQ(scroll(), (Point{x, y}));
    }

    // A 2 x 2 puzzle of 60-pixel pieces.
    void startSmallGame() { startGameOf(writeMotif(120, 120)); }

    // A new game of 60-pixel pieces cut from the motif file.
    void startGameOf(const std::string& motif)
    {
        ASSERT_TRUE(WriteSetting("lastGame_Picture", motif));
        ASSERT_TRUE(WriteSetting("lastGame_SegmentSize", "60"));
        windows.main().show();
        windows.main().resize(800, 600);
        newGame([](TformNeuSpiel& dialog) { dialog.MVButton1Click(); });
        ASSERT_TRUE(windows.main().state().Running);
    }

    // Takes the first piece of the store and drops it with its box at field (x, y).
    void placeNextPiece(int x, int y)
    {
        const int b = state().PieceBoxSize();
        Send(main().teilePaintBox(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(b / 2, b / 2));
        Send(main().teilePaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(b / 2, b / 2));
        const QPoint at(x + b / 2 - scroll().x, y + b / 2 - scroll().y);
        Send(main().feldPaintBox(), QEvent::MouseMove, Qt::NoButton, at);
        Send(main().feldPaintBox(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    }
};

}  // namespace tesselino
