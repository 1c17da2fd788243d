#pragma once
// All windows of the game, created once in the program's start order: the
// main window first, then progress, new game, motif, edge designer, load,
// save options, about and options. All but the main window start hidden.
#include <QList>
#include <QPointer>

#include <memory>
#include <string>

class QWidget;

namespace tesselino {

class QtUserDialogs;
class UserDialogs;
class TformMain;
class TformWarten;

class GameWindows {
public:
    // Without dialogs the real Qt dialogs are used; tests pass scripted ones.
    explicit GameWindows(UserDialogs* dialogs = nullptr);
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    TformMain& main() { return *main_; }
    TformWarten& warten() { return *warten_; }
    // Every window in the order of creation.
    const QList<QPointer<QWidget>>& creationOrder() const { return order_; }

private:
    std::unique_ptr<QtUserDialogs> qtDialogs_;
    std::unique_ptr<TformMain> main_;
    TformWarten* warten_ = nullptr;
    QList<QPointer<QWidget>> order_;
};

}  // namespace tesselino
