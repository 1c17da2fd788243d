#pragma once
// "ungefähr N Teile": a number box for the piece count. Its arrows step to
// the next count the motif can give; a typed number is taken as it is, and
// the dialog turns it into the nearest piece size.
#include "game/engine/PieceCountChoice.h"

#include <QSpinBox>

#include <functional>
#include <optional>

namespace tesselino {

class PieceCountBox : public QSpinBox {
    Q_OBJECT
public:
    explicit PieceCountBox(QWidget* parent = nullptr);

    // The arrows and page keys: steps > 0 for more pieces, < 0 for fewer.
    std::function<void(int steps)> onStep;

    void stepBy(int steps) override;

    // Shows count within the playable counts of the motif. A count outside
    // them (or no motif) shows a dash, never a number no game can have; with
    // no playable count at all the box is disabled.
    void showCount(int count, std::optional<PieceCountRange> playable);

protected:
    StepEnabled stepEnabled() const override;
};

}  // namespace tesselino
