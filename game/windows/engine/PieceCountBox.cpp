#include "game/windows/engine/PieceCountBox.h"

namespace tesselino {

PieceCountBox::PieceCountBox(QWidget* parent) : QSpinBox(parent)
{
    setPrefix(QStringLiteral("ungefähr "));
    setSuffix(QStringLiteral(" Teile"));
    // A typed number counts once it is complete (Enter or leaving the box).
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight);
}

void PieceCountBox::showCount(int count, std::optional<PieceCountRange> playable)
{
    const bool playableCount = playable && count >= playable->fewest && count <= playable->most;
    // The dash is the value below the fewest: the spin box shows its special
    // text there instead of a number.
    const int fewest = playable ? playable->fewest : 0;
    setSpecialValueText(playableCount ? QString() : QStringLiteral("–"));
    setRange(playableCount ? fewest : fewest - 1, playable ? playable->most : 0);
    setValue(playableCount ? count : fewest - 1);
    setEnabled(playable.has_value());
}

void PieceCountBox::stepBy(int steps)
{
    // The counts a motif gives are far apart: one step is one of them.
    if (onStep)
        onStep(steps);
}

QAbstractSpinBox::StepEnabled PieceCountBox::stepEnabled() const
{
    return isEnabled() && !isReadOnly() ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

}  // namespace tesselino
