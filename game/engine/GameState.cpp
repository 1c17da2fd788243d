/*
 * Holds one game's tables, pictures and clock, and the helpers that keep them consistent. The
 * field and store tables stay packed from index 1, so removing an entry shifts the later ones
 * down, and removing a field record also renumbers the links that point past it. The clock adds up
 * time across pauses, using a tick source that can be swapped out.
 */
#include "game/engine/GameState.h"

#include <cstring>

#include "game/engine/PieceGeometry.h"
#include "platform/TickCounter.h"

namespace tesselino {

GameState::GameState() : GameState(&TickCounter::now)
{
}

// An empty tick source falls back to the system tick counter, so CurrentTick has something to
// call.
GameState::GameState(TickSource ticks) : ticks_(ticks ? std::move(ticks) : TickSource(&TickCounter::now))
{
}

void GameState::CreatePictures()
{
    FieldPicture = Picture(kFieldWidth, kFieldHeight, 24);
    DragUnder = Picture(kFieldWidth, kFieldHeight, 24);
    StoreTile = Picture(kStoreTileSize, kStoreTileSize, 24);
}

int GameState::PieceMargin() const
{
    return PieceMarginFor(SegmentSize);
}

int GameState::PieceBoxSize() const
{
    return PieceBoxSizeFor(SegmentSize);
}

int GameState::Columns() const
{
    // Only whole segments count: a motif 1000 pixels wide with SegmentSize 120 gives 8 columns.
    return SegmentSize > 0 ? MotifPicture.width() / SegmentSize : 0;
}

int GameState::Rows() const
{
    return SegmentSize > 0 ? MotifPicture.height() / SegmentSize : 0;
}

GridCell GameState::CellOf(int pieceNo) const
{
    const int columns = Columns();
    if (columns <= 0 || pieceNo < 1)
        return {};
    // Pieces count row by row from 1: with 4 columns, piece 6 is column 1, row 1.
    return {(pieceNo - 1) % columns, (pieceNo - 1) / columns};
}

std::int32_t GameState::NextStamp()
{
    return ++StampCounter;
}

std::uint32_t GameState::CurrentTick() const
{
    return ticks_();
}

std::int32_t GameState::PlayTimeMs() const
{
    if (Finished)
        return FinalMs;
    if (ClockPaused)
        return CarriedMs;
    // Unsigned subtraction keeps the difference right across a wrap of the tick counter: a start
    // of 4294967000 and a current tick of 704 give 1000.
    const std::uint32_t elapsed = CurrentTick() - StartTick;
    return static_cast<std::int32_t>(elapsed + static_cast<std::uint32_t>(CarriedMs));
}

void GameState::EndGame()
{
    Running = false;
    FieldCount = 0;
}

void GameState::PauseClock()
{
    if (ClockPaused)
        return;
    // Freezes the time so far; ResumeClock then restarts StartTick so that the pause is not
    // counted.
    CarriedMs = PlayTimeMs();
    ClockPaused = true;
}

void GameState::ResumeClock()
{
    if (!ClockPaused)
        return;
    ClockPaused = false;
    StartTick = CurrentTick();
}

int GameState::AddFieldRecord(int pieceNo, int x, int y)
{
    if (FieldCount >= kTableCapacity)
        return 0;
    const int k = FieldCount + 1;
    // A fresh record: every reserved byte and mark clear, no previous place,
    // byte 49 set as the saved-game layout has it.
    FieldPiece record;
    record.PieceNo = pieceNo;
    record.X = x;
    record.Y = y;
    // Each new record gets a higher stamp than any record before it.
    record.Stamp = NextStamp();
    Field[k] = record;
    FieldCount = k;
    return k;
}

void GameState::RemoveFieldRecord(int k)
{
    if (k < 1 || k > FieldCount)
        return;
    if (k < FieldCount)
        std::memmove(&Field[k], &Field[k + 1], sizeof(FieldPiece) * static_cast<std::size_t>(FieldCount - k));
    --FieldCount;
    // Links to records behind k now name their new indices, one lower.
    const auto lower = [k](std::int32_t link) { return link > k ? link - 1 : link; };
    for (int i = 1; i <= FieldCount; ++i) {
        FieldPiece& r = Field[i];
        r.LinkTop = lower(r.LinkTop);
        r.LinkRight = lower(r.LinkRight);
        r.LinkBottom = lower(r.LinkBottom);
        r.LinkLeft = lower(r.LinkLeft);
    }
}

int GameState::TakeFromStore(int position)
{
    if (position < 1 || position > StoreCount)
        return 0;
    const int pieceNo = Store[position];
    if (position < StoreCount)
        std::memmove(&Store[position], &Store[position + 1],
                     sizeof(std::int32_t) * static_cast<std::size_t>(StoreCount - position));
    --StoreCount;
    return pieceNo;
}

bool GameState::ReturnToStore(int pieceNo)
{
    if (StoreCount >= kTableCapacity)
        return false;
    Store[++StoreCount] = pieceNo;
    return true;
}

}  // namespace tesselino
