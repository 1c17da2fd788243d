/*
 * Works out from a parsed saved game how much of the puzzle is laid and whether it is finished,
 * and turns that into the load dialog's status text. A game counts as finished only when every
 * piece is on the field, the store is empty and the field links join all records into one group.
 */
#include "game/persistence/SavedGameStatus.h"

#include <vector>

#include "game/persistence/PersistenceTexts.h"

namespace tesselino {

namespace {

// Whether the links of the field records join them all into one group. A
// link outside the records (the file is outside input) joins nothing.
bool OneGroup(const std::vector<FieldPiece>& field)
{
    // Needs at least one field record; StatusOf calls it only when all pieces are laid and there
    // is more than zero of them.
    const int count = static_cast<int>(field.size());
    std::vector<bool> seen(field.size(), false);
    // Depth-first walk from the first record, counting each record the first time a link reaches
    // it; a game is one group when the walk reaches every record.
    std::vector<int> waiting{0};
    seen[0] = true;
    int reached = 1;
    while (!waiting.empty()) {
        const FieldPiece& f = field[static_cast<std::size_t>(waiting.back())];
        waiting.pop_back();
        for (const std::int32_t link : {f.LinkTop, f.LinkRight, f.LinkBottom, f.LinkLeft}) {
            const int k = link - 1;
            if (k < 0 || k >= count || seen[static_cast<std::size_t>(k)])
                continue;
            seen[static_cast<std::size_t>(k)] = true;
            waiting.push_back(k);
            ++reached;
        }
    }
    return reached == count;
}

}  // namespace

SavedGameStatus StatusOf(const SavedGameFile& file)
{
    SavedGameStatus status;
    const long long pieces = static_cast<long long>(file.Pieces.size());
    const long long laid = static_cast<long long>(file.Field.size());
    if (pieces > 0)
        status.PercentLaid = static_cast<int>(laid * 100 / pieces);
    status.Finished = pieces > 0 && laid == pieces && file.Store.empty() && OneGroup(file.Field);
    return status;
}

std::string StatusText(const SavedGameStatus& status)
{
    if (status.Finished)
        return kLoadStatusFinished;
    return kLoadStatusRunning + std::to_string(status.PercentLaid) + kLoadStatusRunningEnd;
}

}  // namespace tesselino
