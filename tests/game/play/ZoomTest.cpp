// The field view at every zoom: one table of moves, given in field
// coordinates and driven through paint box points, must leave the same game
// at every zoom, and the view must always show the field as scaled afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/play/FieldViewScaler.h"
#include "game/play/RowSums.h"
#include "testkit/Puzzles.h"
#include "tests/game/play/SurfaceFixture.h"

namespace tesselino {
namespace {

class ZoomTest : public testing::SurfaceFixture {
protected:
    static constexpr int kWidth = 960, kHeight = 720;

    // Paint box point showing field point (fx, fy) at the current zoom and scroll.
    Point View(int fx, int fy) const
    {
        const Zoom z = surface->CurrentZoom();
        const Point sc = surface->FieldScroll();
        return {z.ToViewCeil(fx - sc.x), z.ToViewCeil(fy - sc.y)};
    }

    void ExpectViewUpToDate()
    {
        const Zoom scale = surface->DisplayScale();
        if (surface->CurrentZoom().Identity() && scale.Identity())
            return;
        // The whole view scaled afresh to device pixels (the scaler itself is
        // checked against the plain twin below).
        const int w = scale.ToViewCeil(kWidth), h = scale.ToViewCeil(kHeight);
        Picture expected(w, h, 32);
        FieldViewScaler().Paint(game->FieldPicture, surface->DrawZoom(), surface->FieldScroll(), expected,
                                {0, 0, w, h});
        EXPECT_TRUE(surface->ViewPicture() == expected);
    }

    struct Snapshot {
        std::vector<FieldPiece> records;
        std::vector<std::int32_t> store;
        int stamp;
        Picture field;
        std::vector<std::string> popups;
    };

    enum Kind { Take, Drop, Pick, Scroll, Popup, Return };
    struct Move {
        Kind kind;
        int a, b;  // piece, or field point, or view distance
    };

    // The moves at a zoom on a display of that scale (device pixels per view pixel).
    Snapshot Play(Zoom zoom, Zoom scale = {})
    {
        StartGame(4, 3, 20);  // b = 34, m = 7
        surface->SetDisplayScale(scale);
        surface->SetFieldViewSize(kWidth, kHeight);
        surface->SetZoom(zoom, Point{0, 0});
        // From the field's corner, or centred where the view spans more than the field.
        EXPECT_EQ(surface->FieldScroll(), surface->FieldScrollMin());
        // Field points the pointer goes to. Drops that do not snap use
        // multiples of 12, which every zoom can point at exactly.
        const Move moves[] = {
            {Take, 1, 0},      {Drop, 144, 144},                    // alone at (127, 127)
            {Take, 2, 0},      {Drop, 168, 141},                    // snaps right of 1
            {Take, 6, 0},      {Drop, 166, 165},                    // snaps below 2
            {Take, 5, 0},      {Drop, 360, 240},                    // alone at (343, 223)
            {Pick, 144, 144},  {Drop, 363, 222},                    // the group of 1 joins 5 above and left
            {Scroll, 30, 24},  {Take, 3, 0},     {Drop, 402, 219},  // snaps right of 2
            {Take, 12, 0},     {Drop, 456, 348},                    // alone
            {Popup, 456, 348}, {Return, 0, 0},                      // back to the store
            {Popup, 360, 220},                                      // a joined piece: no return
        };
        Snapshot snap;
        for (const Move& m : moves) {
            const Point sc = surface->FieldScroll();
            const Point v = View(m.a, m.b);
            switch (m.kind) {
            case Take: {
                int position = 0;
                for (int i = 1; i <= game->StoreCount; ++i)
                    if (game->Store[i] == m.a)
                        position = i;
                TakeFromStore(position, 0);
                EXPECT_EQ(surface->CarriedPiece(), game->FieldCount);
                break;
            }
            case Drop:
                surface->feldPaintBoxMouseMove(v.x, v.y, sc.x, sc.y);
                ExpectViewUpToDate();
                surface->feldPaintBoxMouseDown(MouseButton::Left, v.x, v.y, sc.x, sc.y);
                surface->feldPaintBoxMouseUp(MouseButton::Left, v.x, v.y, sc.x, sc.y);
                EXPECT_EQ(surface->CarriedPiece(), 0);
                break;
            case Pick:
                surface->feldPaintBoxMouseDown(MouseButton::Left, v.x, v.y, sc.x, sc.y);
                surface->feldPaintBoxMouseUp(MouseButton::Left, v.x, v.y, sc.x, sc.y);
                EXPECT_NE(surface->CarriedPiece(), 0);
                break;
            case Scroll: {
                const Point from{kWidth / 2, kHeight / 2};
                surface->feldPaintBoxMouseDown(MouseButton::Right, from.x, from.y, sc.x, sc.y);
                const SurfaceResponse r = surface->feldPaintBoxMouseMove(from.x + m.a, from.y + m.b, sc.x, sc.y);
                // Twice the hand's way, in field pixels, within the range.
                const Point min = surface->FieldScrollMin(), max = surface->FieldScrollMax();
                const Point expected{std::clamp(sc.x + 2 * zoom.ToField(m.a), min.x, max.x),
                                     std::clamp(sc.y + 2 * zoom.ToField(m.b), min.y, max.y)};
                EXPECT_EQ(r.fieldScroll, expected);
                EXPECT_EQ(r.pointer, from);
                surface->SetFieldScroll(expected.x, expected.y);
                surface->feldPaintBoxMouseUp(MouseButton::Right, from.x, from.y, expected.x, expected.y);
                break;
            }
            case Popup: {
                surface->feldPaintBoxMouseDown(MouseButton::Right, v.x, v.y, sc.x, sc.y);
                const SurfaceResponse r = surface->feldPaintBoxMouseUp(MouseButton::Right, v.x, v.y, sc.x, sc.y);
                EXPECT_TRUE(r.popup);
                if (r.popup) {
                    EXPECT_EQ(r.popup->at, v);
                    snap.popups.push_back(std::to_string(game->Field[surface->PopupPiece()].PieceNo) +
                                          (r.popup->singlePieceEnabled ? " single" : " joined"));
                }
                break;
            }
            case Return: surface->ReturnPopupPiece(); break;
            }
            ExpectViewUpToDate();
        }
        snap.records.assign(&game->Field[1], &game->Field[1] + game->FieldCount);
        snap.store.assign(&game->Store[1], &game->Store[1] + game->StoreCount);
        snap.stamp = game->StampCounter;
        snap.field = game->FieldPicture;
        return snap;
    }
};

TEST_F(ZoomTest, EveryZoomPlaysTheSameGame)
{
    const Snapshot plain = Play({1, 1});
    ASSERT_EQ(plain.records.size(), 5u);
    EXPECT_EQ(plain.popups, (std::vector<std::string>{"12 single", "1 joined"}));
    ASSERT_TRUE(surface->IsPuzzleComplete() == false);
    for (const Zoom& zoom : kZoomSteps) {
        // The moves point at multiples of 12 (a centred field starts at a
        // multiple of the step's denominator).
        if (12 % zoom.Den != 0)
            continue;
        // Display scales change the pixels drawn, never the game.
        for (const Zoom scale : {Zoom{1, 1}, Zoom{3, 2}, Zoom{2, 1}}) {
            SCOPED_TRACE(::testing::Message() << zoom.Percent() << "% at scale " << scale.Num << ":" << scale.Den);
            const Snapshot zoomed = Play(zoom, scale);
            ASSERT_EQ(zoomed.records.size(), plain.records.size());
            EXPECT_EQ(
                std::memcmp(zoomed.records.data(), plain.records.data(), plain.records.size() * sizeof(FieldPiece)), 0);
            EXPECT_EQ(zoomed.store, plain.store);
            EXPECT_EQ(zoomed.stamp, plain.stamp);
            EXPECT_EQ(zoomed.popups, plain.popups);
            EXPECT_TRUE(zoomed.field == plain.field);
        }
    }
}

TEST_F(ZoomTest, ZoomKeepsThePointUnderThePointerAndTheRangesFollow)
{
    StartGame(2, 2, 20);
    surface->SetFieldViewSize(800, 600);
    surface->SetFieldScroll(400, 300);
    // Field (400 + 100, 300 + 60) lies under (100, 60); it stays there at 200 %.
    const SurfaceResponse in = surface->SetZoom({2, 1}, Point{100, 60});
    EXPECT_EQ(in.fieldScroll, (Point{450, 330}));
    EXPECT_TRUE(in.showField);
    EXPECT_EQ(surface->FieldScrollMax(), (Point{2000 - 400, 1600 - 300}));
    EXPECT_EQ(surface->FieldViewRect(), (Rect{450, 330, 850, 630}));
    // Out to 25 %: the view (800 x 600 for 500 x 400 field pixels) spans
    // more than the field, which lies in its middle: 150 and 100 view
    // pixels from its edges, one scroll position on each axis.
    EXPECT_EQ(surface->SetZoom({1, 4}).fieldScroll, (Point{-600, -400}));
    EXPECT_EQ(surface->FieldScrollMin(), (Point{-600, -400}));
    EXPECT_EQ(surface->FieldScrollMax(), (Point{-600, -400}));
    EXPECT_EQ(surface->SetFieldScroll(0, 0).fieldScroll, (Point{-600, -400}));
    EXPECT_EQ(surface->FieldViewRect(), (Rect{0, 0, 2000, 1600}));
    // Where only the width is larger: centred across, scrolled down.
    surface->SetFieldViewSize(1100, 500);
    surface->SetZoom({1, 2});
    EXPECT_EQ(surface->FieldScrollMin(), (Point{-100, 0}));
    EXPECT_EQ(surface->FieldScrollMax(), (Point{-100, 600}));
    // 1 : 3 in 901 view pixels: 667 for the field, 117 beside it, rounded
    // down to whole steps of the zoom's numerator (1).
    surface->SetFieldViewSize(901, 901);
    surface->SetZoom({1, 3});
    EXPECT_EQ(surface->FieldScrollMin(), (Point{-117 * 3, -(901 - 534) / 2 * 3}));
}

TEST(ZoomSteps, StepsFromAnyZoomAndAFitForEveryView)
{
    const struct {
        Zoom from, in, out;
    } steps[] = {
        {{1, 1}, {3, 2}, {3, 4}}, {{2, 1}, {2, 1}, {3, 2}},   {{1, 8}, {1, 6}, {1, 8}},
        {{1, 4}, {1, 3}, {1, 5}}, {{1, 11}, {1, 8}, {1, 11}},  // a fit between the steps
        {{5, 7}, {3, 4}, {2, 3}},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(std::to_string(c.from.Num) + "/" + std::to_string(c.from.Den));
        EXPECT_EQ(ZoomIn(c.from), c.in);
        EXPECT_EQ(ZoomOut(c.from), c.out);
    }
    EXPECT_EQ(ZoomFromPercent(67), (Zoom{2, 3}));
    EXPECT_EQ(ZoomFromPercent(13), (Zoom{1, 8}));
    EXPECT_EQ(ZoomFromPercent(9), (Zoom{1, 11}));
    EXPECT_EQ(ZoomFromPercent(42), (Zoom{1, 1}));
    EXPECT_EQ(ZoomFromPercent(0), (Zoom{1, 1}));
    const struct {
        Point view;
        Zoom fit;
    } fits[] = {
        {{1000, 800}, {1, 2}},        {{999, 800}, {1, 3}}, {{500, 400}, {1, 4}},
        {{499, 400}, {1, 5}},         {{604, 230}, {1, 8}},  // the start window with a game in its store
        {{604, 190}, {1, 9}},                                // below the steps: the largest 1 : n that fits
        {{30, 20}, {1, kMaxZoomOut}},
    };
    for (const auto& c : fits) {
        SCOPED_TRACE(std::to_string(c.view.x) + " x " + std::to_string(c.view.y));
        EXPECT_EQ(ZoomToFit(c.view.x, c.view.y, 2000, 1600), c.fit);
    }
}

TEST(FieldViewScaler, EqualsThePlainAreaAverageAtEveryZoom)
{
    Picture field(301, 203, 24);
    testing::FillNoise(field, 9);
    FieldViewScaler scaler;
    const struct {
        Point scroll;
        Rect part;
    } cases[] = {{{0, 0}, {0, 0, 240, 180}},
                 {{17, 5}, {3, 7, 101, 66}},
                 {{-9, -4}, {0, 0, 240, 180}},
                 {{290, 199}, {0, 0, 40, 30}},
                 {{1, 2}, {1, 0, 239, 180}}};
    std::vector<Zoom> zooms(kZoomSteps.begin(), kZoomSteps.end());
    zooms.push_back({1, 11});  // fits between the steps, down to the farthest
    zooms.push_back({1, kMaxZoomOut});
    // The steps on displays of scale 1.5 and 2, in device pixels.
    for (const Zoom scale : {Zoom{3, 2}, Zoom{2, 1}})
        for (const Zoom step : {Zoom{1, kMaxZoomOut}, Zoom{1, 4}, Zoom{1, 2}, Zoom{2, 3}, Zoom{3, 2}, Zoom{2, 1}})
            zooms.push_back(ZoomTimes(step, scale));
    for (const Zoom& zoom : zooms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(zoom.Percent()) + "% at " + std::to_string(c.scroll.x));
            Picture fast(240, 180, 32), plain(240, 180, 32);
            scaler.Paint(field, zoom, c.scroll, fast, c.part);
            PaintFieldViewReference(field, zoom, c.scroll, plain, c.part);
            EXPECT_TRUE(fast == plain);
        }
    }
    // A one-pixel line survives 25 % as a quarter of its colour.
    Picture lines(8, 8, 24);
    lines.fill(0);
    for (int y = 0; y < 8; ++y)
        lines.setPixel(1, y, 0xFFFFFF);
    Picture view(2, 2, 32);
    scaler.Paint(lines, {1, 4}, {0, 0}, view, {0, 0, 2, 2});
    EXPECT_EQ(view.pixel(0, 0), 0x404040u);
    EXPECT_EQ(view.pixel(1, 1), 0u);
    // White blocks, the largest sums, still divide exactly.
    Picture white(64, 64, 24);
    white.fill(0xFFFFFF);
    for (const Zoom zoom : {Zoom{1, 2}, Zoom{1, 3}, Zoom{1, kMaxZoomOut}}) {
        scaler.Paint(white, zoom, {0, 0}, view, {0, 0, 2, 2});
        EXPECT_EQ(view.pixel(0, 0), 0xFFFFFFu) << zoom.Den;
    }
}

TEST(FieldViewScaler, RowSumsEqualThePlainSums)
{
    // Lengths around the sixteen-byte steps, one to many rows, bytes near 255.
    Picture noise(97, 40, 24);
    testing::FillNoise(noise, 3);
    std::vector<const std::uint8_t*> rows;
    for (int y = 0; y < noise.height(); ++y)
        rows.push_back(noise.row(y) + y % 5);
    const std::vector<std::uint8_t> full(300, 0xFF);
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                                    std::size_t{100}, std::size_t{280}}) {
        for (const int count : {1, 2, 4, 32, 40}) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes of " + std::to_string(count) + " rows");
            std::vector<std::uint16_t> fast(bytes + 1, 7), plain(bytes + 1, 7);
            SumRows(rows.data(), count, bytes, fast.data());
            SumRowsPlain(rows.data(), count, bytes, plain.data());
            EXPECT_EQ(fast, plain);  // and the one past the end untouched
        }
    }
    std::vector<const std::uint8_t*> white(257, full.data());
    std::vector<std::uint16_t> sums(300);
    SumRows(white.data(), 257, 300, sums.data());
    EXPECT_EQ(sums[0], 257 * 255);
    EXPECT_EQ(sums[299], 257 * 255);
}

TEST(FieldViewScaler, EnlargedEdgesRampInsteadOfRepeating)
{
    // Black beside white, four times as large: device pixels between the
    // two pixel centres blend them (no 4 x 4 blocks), those beyond a centre
    // keep the colour; a 1:1 view copies.
    Picture edge(3, 1, 24);
    edge.setPixel(0, 0, 0);
    edge.setPixel(1, 0, 0xFFFFFF);
    edge.setPixel(2, 0, 0xFFFFFF);
    Picture view(10, 1, 32);
    FieldViewScaler scaler;
    scaler.Paint(edge, {4, 1}, {0, 0}, view, {0, 0, 10, 1});
    const std::uint32_t ramp[] = {0, 0, 32, 96, 159, 223, 255, 255, 255, 255};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(view.pixel(x, 0), ramp[x] * 0x010101u) << x;
    // Half a field pixel beyond the edge shows nothing of the field.
    scaler.Paint(edge, {4, 1}, {-1, 0}, view, {0, 0, 10, 1});
    EXPECT_EQ(view.pixel(3, 0), FieldViewScaler::kOutside);
    EXPECT_EQ(view.pixel(4, 0), 0u);
    scaler.Paint(edge, {2, 2}, {0, 0}, view, {0, 0, 3, 1});
    EXPECT_EQ(view.pixel(1, 0), 0xFFFFFFu);
}

TEST(DisplayScale, RatiosInQuartersAndProducts)
{
    EXPECT_EQ(DisplayScaleOf(1.0), (Zoom{1, 1}));
    EXPECT_EQ(DisplayScaleOf(1.5), (Zoom{3, 2}));
    EXPECT_EQ(DisplayScaleOf(2.0), (Zoom{2, 1}));
    EXPECT_EQ(DisplayScaleOf(1.3), (Zoom{5, 4}));
    EXPECT_EQ(DisplayScaleOf(0.0), (Zoom{1, 1}));
    EXPECT_EQ(DisplayScaleOf(std::nan("")), (Zoom{1, 1}));
    EXPECT_EQ(ZoomTimes({1, 4}, {2, 1}), (Zoom{1, 2}));
    EXPECT_EQ(ZoomTimes({1, 2}, {2, 1}), (Zoom{1, 1}));
    EXPECT_EQ(ZoomTimes({3, 2}, {3, 2}), (Zoom{9, 4}));
}

}  // namespace
}  // namespace tesselino
