#pragma once
// "Bestzeiten": the kept best times, by motif and piece count, each list
// fastest first with place, time, player and date.
#include <QDialog>

class QLabel;
class QTreeWidget;

namespace tesselino {

class BestTimes;
class TMVButton;

class TformBestzeiten : public QDialog {
    Q_OBJECT
public:
    explicit TformBestzeiten(QWidget* owner = nullptr);

    // Fills the list; a note (why the times could not be read) shows instead
    // of an empty list.
    void fill(const BestTimes& times, const QString& note = {});
    // Fills the window and shows it modally, centred.
    void Execute(const BestTimes& times, const QString& note = {});

    QTreeWidget* ListView1 = nullptr;
    QLabel* Label1 = nullptr;  // explanation, or why the list is empty
    TMVButton* MVButton1 = nullptr;
};

}  // namespace tesselino
