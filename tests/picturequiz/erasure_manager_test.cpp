// The erasure mode on a small picture: strokes through the frame loop, the charge every 30th
// counted stroke and the flake every 10th, the mask saved with the level and loaded again.
#include "picturequiz/erasure_manager.h"

#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/storage/files.h"
#include "engine/ui/image.h"
#include "picturequiz/level_info.h"
#include "picturequiz/level_manager.h"
#include "reveal_fixture.h"

namespace {

// A 20 x 20 picture on a 5 x 5 world box at the centre of a camera with orthographic size 5:
// 4 mask pixels per world unit, origin (-2.5, -2.5), a 2 x 2 brush.
struct Picture {
    ErasureManager* erasure = nullptr;
    eng::Camera* camera = nullptr;
};

std::function<void()> BuildPicture(Picture& out, float orthographicSize = 5, int pictureSize = 20) {
    return [&out, orthographicSize, pictureSize] {
        eng::Node* cam = eng::Node::create("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        out.camera = cam->addComponent<eng::Camera>();
        out.camera->orthographicSize = orthographicSize;

        eng::Node* picture = eng::Node::createUI("taskImage");
        picture->setSizeDelta({5, 5});
        auto* image = picture->addComponent<eng::ui::Image>();
        auto tex = std::make_shared<eng::Texture>(pictureSize, pictureSize);
        tex->fill(eng::Color{0.3f, 0.6f, 0.2f, 1});
        image->setSprite(eng::Sprite::create(tex, {0, 0, float(pictureSize), float(pictureSize)}));
        picture->addComponent<eng::phys::BoxCollider2D>()->setSize({5, 5});
        out.erasure = picture->addComponent<ErasureManager>();
        out.erasure->maskMaterial = std::make_shared<eng::Material>("alphaMask");
        eng::Texture pen(96, 96, eng::TextureFormat::ARGB32);
        pen.fill(eng::Color::white());
        out.erasure->penTexture = std::make_shared<eng::Texture>(pen);
        out.erasure->huskTemplate = eng::Template("Husk", [](eng::Node& root) {
            root.addComponent<eng::ParticleSystem>()->startLifetime = eng::MinMaxRange(0.1f, 0.5f);
            root.addComponent<HuskHandler>();
        });
        out.erasure->spatulaTemplate = eng::Template("Spatula", [](eng::Node&) {});
        out.erasure->setEnabled(false);
    };
}

int ActiveHusks(const ErasureManager& e) {
    int n = 0;
    for (eng::Node* child : e.node().children())
        if (child->getComponent<HuskHandler>() && child->activeSelf()) ++n;
    return n;
}

class ErasureManagerTest : public RevealTest {
protected:
    void StartLevel(const LevelInfo& level) {
        picture.erasure->setEnabled(true);
        picture.erasure->OnStart(level);
    }
    // One draw step to a fresh point on the mask, in the way the pen moves: the pen sits at its
    // last point and heads for the next (penSpeed 1 reaches it in one step).
    void StrokeAt(float x, float y) {
        picture.erasure->moveToPoint = {x, y, 0};
        picture.erasure->TryToDraw();
    }
    Picture picture;
};

TEST_F(ErasureManagerTest, ADragOverThePictureScrapesItAndShowsTheScraperUntilRelease) {
    Start(BuildPicture(picture));
    FakeQuizStore store; // after the engine's reset, which empties the host seat
    store.coins = 100;
    StartLevel(LevelInfo("animals", 1));
    ErasureManager& e = *picture.erasure;
    ASSERT_TRUE(e.canDraw());
    EXPECT_EQ(e.pixelPerWorldUnitX, 4);
    EXPECT_EQ(e.mask.brushWidth(), 2);
    EXPECT_EQ(e.taskImage->material->getTexture("_Alpha"), e.mask.texture());
    for (const eng::Color& c : e.mask.texture()->getPixels()) ASSERT_EQ(c.a, 0) << "first entry: all covered";

    auto screen = [&](float x, float y) {
        const eng::Vector3 s = picture.camera->worldToScreen({x, y, 0});
        return eng::Vector2{s.x, s.y};
    };
    eng::Input::injectPointerDown(screen(-2, -2));
    Frames(1);
    for (float x = -2; x <= 2; x += 0.25f) {
        eng::Input::injectPointerMove(screen(x, 0.5f));
        Frames(1);
    }
    EXPECT_TRUE(e.spatula->activeSelf());
    EXPECT_GT(e.mask.counter, 5);
    EXPECT_EQ(e.mask.texture()->getPixel(10, 12).a, 1) << "the middle of the stroke is scraped";
    EXPECT_EQ(e.mask.texture()->getPixel(10, 2).a, 0) << "away from it the cover stays";
    eng::Input::injectPointerUp(screen(2, 0.5f));
    Frames(1);
    EXPECT_FALSE(e.spatula->activeSelf());
    EXPECT_EQ(store.coins, 100) << "fewer than 30 strokes charge nothing";
}

TEST_F(ErasureManagerTest, EveryThirtiethStrokeChargesOnceAndRecordsThePathAndEveryTenthThrowsAFlake) {
    Start(BuildPicture(picture));
    FakeQuizStore store; // after the engine's reset, which empties the host seat
    store.coins = 25;
    StartLevel(LevelInfo("animals", 1));
    ErasureManager& e = *picture.erasure;
    e.penSpeed = 1;

    // 100 distinct 2 x 2 blocks, one stroke each.
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) points.push_back({-2.5f + 0.5f * i + 0.01f, -2.5f + 0.5f * j + 0.01f});
    e.tempPoint = {points[0].first - 0.3f, points[0].second, 0};

    StrokeAt(points[0].first, points[0].second);
    EXPECT_EQ(e.mask.counter, 1);
    EXPECT_EQ(ActiveHusks(e), 0) << "the first stroke throws no flake";
    for (int i = 1; i < 10; ++i) StrokeAt(points[size_t(i)].first, points[size_t(i)].second);
    EXPECT_EQ(e.mask.counter, 10);
    EXPECT_EQ(ActiveHusks(e), 1) << "the 10th does";
    for (int i = 10; i < 30; ++i) StrokeAt(points[size_t(i)].first, points[size_t(i)].second);
    EXPECT_EQ(e.mask.counter, 0);
    ASSERT_EQ(store.raised.size(), 1u) << "one charge for 30 counted strokes";
    EXPECT_EQ(store.raised[0].hint, 5);
    EXPECT_EQ(std::any_cast<std::string>(store.raised[0].value), *LevelInfo::MaskPathFor("animals"));
    EXPECT_EQ(store.coins, 15);

    // A block that is already white does not count, but a count at a multiple of 10 throws a
    // flake again.
    const int before = ActiveHusks(e);
    StrokeAt(points[3].first, points[3].second);
    EXPECT_EQ(e.mask.counter, 0);
    EXPECT_EQ(ActiveHusks(e), before + 1);

    // With the balance below the price the pen does nothing.
    store.coins = 9;
    const uint64_t version = e.mask.texture()->version();
    StrokeAt(points[40].first, points[40].second);
    EXPECT_EQ(e.mask.texture()->version(), version);

    // Flakes go back to the pool after their longest lifetime and are used again.
    Frames(40);
    EXPECT_EQ(ActiveHusks(e), 0);
    EXPECT_EQ(ErasureManager::huskPool.size(), size_t(before + 1));
}

TEST_F(ErasureManagerTest, TheMaskIsSavedWithTheLevelOnceRecordedAndTheNextLevelOfTheDirectoryLoadsIt) {
    Start(BuildPicture(picture));
    FakeQuizStore store; // after the engine's reset, which empties the host seat
    store.coins = 1000;
    StartLevel(LevelInfo("animals", 1));
    ErasureManager& e = *picture.erasure;
    e.penSpeed = 1;
    const std::string file = *LevelInfo::MaskPathFor("animals");

    e.tempPoint = {-1, -1, 0};
    StrokeAt(0.2f, 0.3f);
    LevelInfo level("animals", 1);
    LevelManager::OnDataSave.invoke(level);
    EXPECT_FALSE(eng::files::exists(file)) << "nothing is written before a charge records the path";

    level.maskPath = "somewhere else entirely";
    LevelManager::OnDataSave.invoke(level);
    ASSERT_TRUE(eng::files::exists(file)) << "the directory's own file, whatever the record says";
    EXPECT_FALSE(eng::files::exists("somewhere else entirely"));
    const std::vector<uint8_t> saved = e.mask.texture()->rgba();

    // The next level of the same directory starts from that mask; another directory does not.
    picture.erasure->OnStart(LevelInfo("animals", 2));
    EXPECT_NE(e.mask.texture()->rgba(), saved) << "a level with no recorded path starts covered";
    LevelInfo next("animals", 2);
    next.maskPath = file;
    picture.erasure->OnStart(next);
    EXPECT_EQ(e.mask.texture()->rgba(), saved);

    // An unreadable file starts covered, with a warning.
    ASSERT_TRUE(eng::files::writeBytes(file, "not a png"));
    picture.erasure->OnStart(next);
    for (const eng::Color& c : e.mask.texture()->getPixels()) ASSERT_EQ(c.a, 0);
    EXPECT_EQ(LogLines("not a picture"), 1);

    // Once the component is gone, saves no longer write.
    ASSERT_TRUE(eng::files::deleteFile(file));
    eng::destroy(&picture.erasure->node());
    Frames(1);
    LevelManager::OnDataSave.invoke(next);
    EXPECT_FALSE(eng::files::exists(file));
}

TEST_F(ErasureManagerTest, AViewWithoutSizeOrAPictureWithoutWidthDrawsNothing) {
    struct Case {
        const char* what;
        float ortho;
        int size;
    };
    for (const Case& c : {Case{"orthographic size 0", 0, 20}, Case{"picture width 0", 5, 0}}) {
        SCOPED_TRACE(c.what);
        picture = {};
        Start(BuildPicture(picture, c.ortho, c.size));
        FakeQuizStore store;
        store.coins = 1000;
        StartLevel(LevelInfo("animals", 1));
        EXPECT_FALSE(picture.erasure->canDraw());
        EXPECT_EQ(LogLines("nothing can be scraped"), 1);
        picture.erasure->tempPoint = {-1, -1, 0};
        StrokeAt(0, 0);
        EXPECT_EQ(picture.erasure->mask.counter, 0);
    }
}

} // namespace
