// The erasure mask on a small picture: the brush scale, the stroke rule with its count and
// charge, blocks kept inside the mask, and the PNG round trip through the directory's mask file.
#include "picturequiz/erasure_mask.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/files.h"
#include "picturequiz/level_info.h"
#include "reveal_fixture.h"

namespace {

const eng::Color kClear{0, 0, 0, 0};
const eng::Color kWhite{1, 1, 1, 1};

// A pen of one colour, `size` square.
eng::Texture Pen(int size, eng::Color colour) {
    eng::Texture pen(size, size, eng::TextureFormat::ARGB32);
    pen.fill(colour);
    return pen;
}

TEST(ErasureMaskTest, TheBrushScalesWithThePictureAndAPictureWithoutWidthGetsNone) {
    struct Case {
        int penSize, imageWidth, imageHeight, wantW, wantH;
    };
    // 960 is the width the pen is drawn for; sizes are truncated.
    const Case cases[] = {{96, 960, 960, 96, 96}, {96, 480, 240, 48, 24}, {10, 100, 100, 1, 1},
                          {10, 90, 100, 0, 0},    {96, 0, 960, 0, 0},    {96, 960, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.imageWidth) + "x" + std::to_string(c.imageHeight));
        ErasureMask mask;
        eng::Texture pen = Pen(c.penSize, kWhite);
        mask.SetBrush(&pen, c.imageWidth, c.imageHeight);
        EXPECT_EQ(mask.brushWidth(), c.wantW);
        EXPECT_EQ(mask.brushHeight(), c.wantH);
        EXPECT_EQ(mask.pencil().size(), size_t(c.wantW * c.wantH));
        mask.CreateBlank(8, 8);
        if (c.wantW == 0) {
            EXPECT_FALSE(mask.DrawFrame(0, 0).counted) << "no brush draws nothing";
        }
    }
}

TEST(ErasureMaskTest, AStrokeTakesThePenWhereItIsMoreOpaqueAndAWhiteBlockNeitherChangesNorCounts) {
    ErasureMask mask;
    eng::Texture pen = Pen(192, eng::Color{1, 1, 1, 0.6f}); // a 2x2 brush on a 10x10 picture
    mask.SetBrush(&pen, 10, 10);
    ASSERT_EQ(mask.brushWidth(), 2);
    mask.CreateBlank(10, 10);
    for (const eng::Color& c : mask.texture()->getPixels()) ASSERT_EQ(c, kClear) << "a new mask is transparent";

    // Pixels already above the pen's alpha keep theirs; pure white ones are only counted.
    mask.texture()->setPixel(4, 4, eng::Color{0.2f, 0.2f, 0.2f, 0.8f});
    mask.texture()->setPixel(5, 4, kWhite);
    const uint64_t version = mask.texture()->version();
    ErasureMask::Stroke s = mask.DrawFrame(4, 4);
    EXPECT_TRUE(s.counted);
    EXPECT_EQ(mask.counter, 1);
    EXPECT_EQ(mask.fullPixelCounter, 1);
    EXPECT_GT(mask.texture()->version(), version) << "applied";
    EXPECT_NEAR(mask.texture()->getPixel(4, 4).a, 0.8f, 1e-2f);
    EXPECT_EQ(mask.texture()->getPixel(5, 4), kWhite);
    EXPECT_NEAR(mask.texture()->getPixel(4, 5).a, 0.6f, 1e-2f);
    EXPECT_EQ(mask.texture()->getPixel(6, 4), kClear) << "outside the block";

    // A block that is white all over is left alone and the stroke does not count.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) mask.texture()->setPixel(7 + x, 7 + y, kWhite);
    const uint64_t before = mask.texture()->version();
    s = mask.DrawFrame(7, 7);
    EXPECT_FALSE(s.counted);
    EXPECT_EQ(mask.counter, 1);
    EXPECT_EQ(mask.fullPixelCounter, 4);
    EXPECT_EQ(mask.texture()->version(), before);
}

TEST(ErasureMaskTest, EveryThirtiethCountedStrokeAsksForOneChargeAndStartsTheCountAgain) {
    ErasureMask mask;
    eng::Texture pen = Pen(96, kWhite); // 1x1 brush on a 10x10 picture
    mask.SetBrush(&pen, 10, 10);
    mask.CreateBlank(10, 10);
    int charges = 0, counted = 0;
    for (int i = 0; i < 100; ++i) {
        ErasureMask::Stroke s = mask.DrawFrame(i % 10, i / 10);
        counted += s.counted;
        if (s.charge) {
            ++charges;
            EXPECT_EQ(counted % 30, 0) << "charged on stroke " << counted;
            EXPECT_EQ(mask.counter, 0);
        }
    }
    EXPECT_EQ(counted, 100);
    EXPECT_EQ(charges, 3);
    EXPECT_EQ(mask.counter, 10);
    // The mask is white everywhere now: further strokes change and count nothing.
    EXPECT_FALSE(mask.DrawFrame(3, 3).counted);
    EXPECT_EQ(mask.counter, 10);
}

TEST(ErasureMaskTest, ABlockPastAnyEdgeIsMovedInsideTheMaskAndABrushLargerThanTheMaskIsCut) {
    struct Case {
        int x, y;
        int wantX, wantY; // where the 3x3 block lands on the 8x6 mask
    };
    const Case cases[] = {{-5, -5, 0, 0}, {7, 5, 5, 3}, {-1, 4, 0, 3}, {2, -9, 2, 0}, {100, 100, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ErasureMask mask;
        eng::Texture pen = Pen(288, kWhite); // 3x3 on a 10-pixel design
        mask.SetBrush(&pen, 10, 10);
        mask.CreateBlank(8, 6);
        EXPECT_TRUE(mask.DrawFrame(c.x, c.y).counted);
        int white = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inBlock = x >= c.wantX && x < c.wantX + 3 && y >= c.wantY && y < c.wantY + 3;
                EXPECT_EQ(mask.texture()->getPixel(x, y) == kWhite, inBlock) << x << "," << y;
                white += inBlock;
            }
        EXPECT_EQ(white, 9);
    }
    ErasureMask big;
    eng::Texture pen = Pen(96, kWhite);
    big.SetBrush(&pen, 40, 40); // 4x4 brush on a 3x2 mask
    big.CreateBlank(3, 2);
    EXPECT_TRUE(big.DrawFrame(-1, 1).counted);
    for (const eng::Color& c : big.texture()->getPixels()) EXPECT_EQ(c, kWhite);
}

class ErasureMaskFileTest : public RevealTest {};

TEST_F(ErasureMaskFileTest, TheMaskSurvivesAPngRoundTripUnderItsDirectoryName) {
    Start([] {});
    ErasureMask mask;
    eng::Texture pen = Pen(192, eng::Color{1, 1, 1, 0.5f});
    mask.SetBrush(&pen, 10, 10);
    mask.CreateBlank(10, 10);
    mask.DrawFrame(3, 6);
    mask.DrawFrame(0, 0);

    const std::optional<std::string> path = LevelInfo::MaskPathFor("animals");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, eng::files::join(eng::files::privatePath(), "animalsmask.png"));
    ASSERT_TRUE(eng::files::writeBytes(*path, mask.texture()->encodePNG()));

    ErasureMask again;
    again.CreateBlank(4, 4);
    ASSERT_TRUE(again.Load(*eng::files::readBytes(*path)));
    EXPECT_EQ(again.texture()->width(), 10) << "the file's size wins";
    EXPECT_EQ(again.texture()->height(), 10);
    EXPECT_EQ(again.texture()->rgba(), mask.texture()->rgba());

    EXPECT_FALSE(again.Load("not a png"));
    EXPECT_EQ(again.texture()->width(), 10) << "a bad file leaves the mask as it was";
}

} // namespace
