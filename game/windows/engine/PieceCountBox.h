#pragma once
// "ungefähr N Teile": a number box for the piece count. Its arrows step to
// the next count the motif can give; a typed number is taken as it is, and
// the dialog turns it into the nearest piece size.
#include <QSpinBox>

#include <functional>

namespace tesselino {

class PieceCountBox : public QSpinBox {
    Q_OBJECT
public:
    explicit PieceCountBox(QWidget* parent = nullptr);

    // The arrows and page keys: steps > 0 for more pieces, < 0 for fewer.
    std::function<void(int steps)> onStep;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

}  // namespace tesselino
