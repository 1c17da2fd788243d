#pragma once
// A main window of 1280 x 900 with the largest game (19,200 pieces, all in
// the store), made without the dialog, for the window benchmarks.
#include <QApplication>

#include "game/GameWindows.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "game/engine/SilentDialogs.h"
#include "game/play/PlaySurface.h"
#include "game/windows/play/UnitMain.h"
#include "testkit/BenchMotif.h"

namespace tesselino {

// The caller checks the game runs (PieceCount 19,200).
inline GameWindows* MakeLargestGameWindow()
{
    auto* w = new GameWindows();
    TformMain& main = w->main();
    main.show();
    main.resize(1280, 900);
    NewGameChoice choice;
    choice.Settings = {"bench-motiv.bmp", 10, 2, 2};
    choice.Motif = testing::BenchMotif(1600, 1200);
    RandomGenerator random(7);
    SilentDialogs silent;
    if (StartNewGame(main.state(), choice, random, silent))
        main.apply(main.play().GameReplaced());
    QApplication::processEvents();
    return w;
}

}  // namespace tesselino
