// The picture level's numbers: hint prices by solve price and answer length, and the board's
// sizes by screen band.
#include <gtest/gtest.h>

#include "picturequiz/board_layout.h"
#include "picturequiz/level_manager.h"

namespace {

TEST(HintPrices, FollowTheSolvePriceAndTheAnswerLength) {
    struct Case {
        int solve, letters;
        std::array<int, 3> prices;  // reveal, remove letters, solve
    };
    const Case cases[] = {
        {50, 5, {25, 28, 50}},     // below 100: rounded up to whole coins
        {150, 6, {70, 90, 150}},   // 100 and above: rounded up to tens (8.33 -> 9 -> 90)
        {99, 4, {62, 55, 99}},
        {100, 4, {70, 60, 100}},   // the switch to tens
        {150, 0, {380, 90, 150}},  // no letters: divided by one
        {0, 5, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::LetterHintPrices(c.solve, c.letters), c.prices) << c.solve << "/" << c.letters;
}

TEST(BoardLayout, BandsMeetWithoutAGap) {
    struct Case {
        float ratio;
        ScreenBand band;
    };
    const Case cases[] = {{2048.f / 1536, ScreenBand::Tablet}, {1.67f, ScreenBand::Tablet},
                          {1.671f, ScreenBand::Phone},         {2160.f / 1080, ScreenBand::Phone},
                          {2.025f, ScreenBand::Phone},         {2.03f, ScreenBand::Phone},
                          {2436.f / 1125, ScreenBand::Tall},   {0, ScreenBand::None}};
    for (const Case& c : cases) EXPECT_EQ(BandOf(c.ratio), c.band) << c.ratio;
}

TEST(BoardLayout, CellsFollowTheBandTheRowsAndTheAnswerLength) {
    const BoardLayout tablet = LayoutFor(ScreenBand::Tablet, 5, false);
    EXPECT_EQ(tablet.letterCell, (eng::Vector2{103, 108}));
    EXPECT_EQ(tablet.answerCell, (eng::Vector2{120, 125}));
    EXPECT_EQ(tablet.answerHeight, 130);
    EXPECT_EQ(tablet.answerGridUp, 136);
    EXPECT_EQ(tablet.letterGridUp, 70);

    const BoardLayout tall3 = LayoutFor(ScreenBand::Tall, 25, true);
    EXPECT_EQ(tall3.letterCell, (eng::Vector2{56, 56}));
    EXPECT_EQ(tall3.answerCell, (eng::Vector2{42, 42})) << "three rows use their own answer cell";

    struct Case {
        ScreenBand band;
        int length;
        std::optional<eng::Vector2> cell;
    };
    const Case cases[] = {
        {ScreenBand::Phone, 1, std::nullopt},     {ScreenBand::Phone, 6, eng::Vector2{110, 110}},
        {ScreenBand::Tall, 6, eng::Vector2{102, 102}}, {ScreenBand::Phone, 15, eng::Vector2{47, 47}},
        {ScreenBand::Phone, 16, std::nullopt},    {ScreenBand::Tall, 22, eng::Vector2{45, 45}},
        {ScreenBand::Tall, 23, std::nullopt},     {ScreenBand::Tall, 27, eng::Vector2{55, 55}},
        {ScreenBand::Tall, 29, std::nullopt},     {ScreenBand::Tablet, 13, eng::Vector2{65, 70}},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerCellFor(c.band, c.length), c.cell) << int(c.band) << "/" << c.length;
}

} // namespace
