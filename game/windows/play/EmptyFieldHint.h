#pragma once
// What the empty field says while no game runs: how to begin ("Neues
// Spiel" with its shortcut, or a picture dragged onto the window) and, when
// there is one, the game saved last, to play on with one click.
#include <QLabel>

#include <functional>
#include <string>

namespace tesselino {

class EmptyFieldHint : public QLabel {
    Q_OBJECT
public:
    explicit EmptyFieldHint(QWidget* field);

    std::function<void()> onNewGame;
    std::function<void(const std::string& path)> onContinue;

    // Shows the hint for lastGame (empty: none), centred in the field.
    void showFor(const std::string& lastGame);
    // Keeps the hint in the middle of the field.
    void centre();
    const std::string& lastGame() const { return lastGame_; }

private:
    std::string lastGame_;
};

}  // namespace tesselino
