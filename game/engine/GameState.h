#pragma once
// The one puzzle in memory: grid parameters, piece records, field records,
// store list, play-time bookkeeping and the off-screen pictures. Tables are
// allocated once at full capacity; a new or loaded game overwrites them.
#include <cstdint>
#include <functional>
#include <string>

#include "game/engine/CurveTable.h"
#include "game/engine/FieldPiece.h"
#include "game/engine/FixedTable.h"
#include "game/engine/PieceLimits.h"
#include "game/engine/PieceRecord.h"
#include "game/engine/RepairEntry.h"
#include "game/engine/StoreList.h"
#include "platform/Picture.h"

namespace tesselino {

struct GridCell {
    int Column = 0;
    int Row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

class GameState {
public:
    static constexpr int kTableCapacity = kMaxPieces;
    static constexpr int kFieldWidth = 2000;
    static constexpr int kFieldHeight = 1600;
    static constexpr int kStoreTileSize = 80;

    // The millisecond tick counter; differences are taken modulo 2^32.
    using TickSource = std::function<std::uint32_t()>;

    // Play time runs on the platform's TickCounter unless a source is given.
    GameState();
    explicit GameState(TickSource ticks);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Parameters and status, with their values before the first game.
    std::int32_t SegmentSize = 50;
    std::int32_t EffectDepth = 2;
    double EffectIntensity = 0.1;
    std::int32_t PieceCount = 0;
    std::int32_t StoreCount = 0;
    std::int32_t FieldCount = 0;
    bool Running = false;
    bool Finished = false;
    std::string MotifPath;
    bool MotifChecksumKnown = false;
    std::uint32_t MotifChecksum = 0;
    std::uint32_t StartTick = 0;
    std::int32_t CarriedMs = 0;
    std::int32_t FinalMs = 0;
    std::int32_t StampCounter = 0;
    // While paused (the window minimised) the play time stands at CarriedMs.
    bool ClockPaused = false;

    // Tables, each indexed from 1.
    FixedTable<PieceRecord> Pieces{kTableCapacity};
    FixedTable<FieldPiece> Field{kTableCapacity};
    StoreList Store{kTableCapacity};
    FixedTable<RepairEntry> RepairList{kTableCapacity};

    // The curve shapes that edge references name; the one table of the program.
    CurveTable Curves;

    // Off-screen pictures.
    Picture MotifPicture;
    Picture PieceSheet;
    Picture FieldPicture;
    Picture DragUnder;
    Picture DragMask;
    Picture DragImage;
    Picture StoreStripPicture;
    Picture StoreTile;

    // Makes FieldPicture and DragUnder (field size, 24 bits, black) and
    // StoreTile (80 x 80, 24 bits, black); the caller paints them.
    void CreatePictures();

    // Geometry of the current puzzle.
    int PieceMargin() const;
    int PieceBoxSize() const;
    int Columns() const;
    int Rows() const;
    GridCell CellOf(int pieceNo) const;

    std::int32_t NextStamp();
    std::uint32_t CurrentTick() const;
    std::int32_t PlayTimeMs() const;
    // Stop and restart the play time; each does nothing twice.
    void PauseClock();
    void ResumeClock();

    // Ends the running game: nothing runs and the field is empty. The store
    // list and the piece sheet stay until a new game replaces them.
    void EndGame();

    // Appends a field record for the piece with its box at (x, y) and
    // returns its number; 0 when the table is full.
    int AddFieldRecord(int pieceNo, int x, int y);
    // Removes record k; later records move down and links above k drop by 1.
    void RemoveFieldRecord(int k);

    // Takes the piece at a store position out of the list (the rest close
    // up) and returns its number; 0 for a position outside 1..StoreCount.
    int TakeFromStore(int position);
    // Appends a piece at the end of the store list; false when it is full.
    bool ReturnToStore(int pieceNo);

private:
    TickSource ticks_;
};

}  // namespace tesselino
