// Pinned results of the generator: the same seed must give the same puzzle
// in every build, so these numbers change only with a deliberate break of
// the seed promise.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/engine/EdgeCurves.h"
#include "game/engine/GameState.h"
#include "game/engine/NewGameCommand.h"
#include "game/engine/RandomGenerator.h"
#include "support/ScriptedDialogs.h"

using namespace tesselino;

TEST(GoldenGeneration, FirstEightDrawsOfASeed)
{
    struct Case {
        std::uint64_t seed;
        std::array<std::uint64_t, 8> draws;
    };
    const Case cases[] = {
        // SplitMix64's published first value for seed 0 is 0xE220A8397B1DCDAF.
        {0,
         {0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full, 0xF88BB8A8724C81ECull,
          0x1B39896A51A8749Bull, 0x53CB9F0C747EA2EAull, 0x2C829ABE1F4532E1ull, 0xC584133AC916AB3Cull}},
        {1,
         {0x910A2DEC89025CC1ull, 0xBEEB8DA1658EEC67ull, 0xF893A2EEFB32555Eull, 0x71C18690EE42C90Bull,
          0x71BB54D8D101B5B9ull, 0xC34D0BFF90150280ull, 0xE099EC6CD7363CA5ull, 0x85E7BB0F12278575ull}},
        {42,
         {0xBDD732262FEB6E95ull, 0x28EFE333B266F103ull, 0x47526757130F9F52ull, 0x581CE1FF0E4AE394ull,
          0x09BC585A244823F2ull, 0xDE4431FA3C80DB06ull, 0x37E9671C45376D5Dull, 0xCCF635EE9E9E2FA4ull}},
        {0xFFFFFFFFFFFFFFFFull,
         {0xE4D971771B652C20ull, 0xE99FF867DBF682C9ull, 0x382FF84CB27281E9ull, 0x6D1DB36CCBA982D2ull,
          0xB4A0472E578069AEull, 0xD31DADBDA438BB33ull, 0xF14F2CF802083FA5ull, 0x405DA438A39E8064ull}},
    };
    for (const Case& c : cases) {
        RandomGenerator random(c.seed);
        std::array<std::uint64_t, 8> draws;
        for (std::uint64_t& d : draws)
            d = random.next();
        EXPECT_EQ(draws, c.draws) << "seed " << c.seed;
    }
}

TEST(GoldenGeneration, StoreOrderOfATwelvePieceGame)
{
    // 4 x 3 cells of 10 pixels; the edges are drawn before the shuffle, so
    // this pins both.
    const std::vector<std::int32_t> expected = {2, 7, 3, 6, 12, 8, 5, 4, 10, 11, 9, 1};
    GameState game([] { return std::uint32_t{0}; });
    InstallBuiltInCurves(game.Curves);
    NewGameChoice choice;
    choice.Settings = {"/nicht/da/motiv.bmp", 10, 2, 3};
    choice.Motif = Picture(40, 30, 24);
    RandomGenerator random(2024);
    tesselino::testing::ScriptedDialogs quiet;
    StartNewGame(game, choice, random, quiet);
    ASSERT_EQ(game.StoreCount, 12);
    const auto store = game.Store.first(12);
    EXPECT_EQ(std::vector<std::int32_t>(store.begin(), store.end()), expected);
}
