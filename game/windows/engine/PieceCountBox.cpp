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
