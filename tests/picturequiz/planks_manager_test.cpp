// The planks mode: the grid, the saved open planks, taps that open and charge, and the moving
// aim's shot.
#include "picturequiz/planks_manager.h"

#include <any>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "framework/ui_build.h"
#include "picturequiz/aim_handler.h"
#include "picturequiz/level_info.h"
#include "reveal_fixture.h"

namespace {

// The pointers stay null until the builder from BuildBoard has run. They refer to components of
// the scene that was built, so they are of no use once another scene replaces it.
struct Board {
    PlanksManager* planks = nullptr;
    eng::ui::Button* aimButton = nullptr;
};

// The returned builder keeps a reference to `out`, so the Board must outlive the builder. The
// fixture's member does.
std::function<void()> BuildBoard(Board& out) {
    return [&out] {
        eng::Node* canvas = UiBuild::NewCanvas("Canvas");
        UiBuild::NewEventSystem();
        eng::Node* picture = eng::Node::createUI("taskImage", canvas);
        // The side of 500 sets the cell size the grid test expects: with 5 planks a side, 500 / 5
        // = 100.
        UiBuild::Place(picture, {0, 200}, {500, 500});
        picture->addComponent<eng::ui::Image>();
        picture->addComponent<eng::phys::BoxCollider2D>();
        picture->addComponent<eng::ui::GridLayoutGroup>();
        out.planks = picture->addComponent<PlanksManager>();
        // The template carries an Image and a Button but no collider. The BoxCollider2D that the
        // grid test reads on each plank is therefore added by the manager.
        out.planks->plankTemplate = eng::Template("Plank", [](eng::Node& root) {
            root.makeUIRect();
            UiBuild::AddImage(&root, eng::Color{0.5f, 0.3f, 0.1f, 1});
            root.addComponent<eng::ui::Button>();
        });
        // The puff starts white, so the transparent colour checked later can only have been set
        // after the template was built.
        out.planks->puffTemplate = eng::Template("Puff", [](eng::Node& root) {
            root.addComponent<eng::ParticleSystem>()->startColor = eng::Color::white();
        });
        out.planks->aimTemplate = eng::Template("Aim", [](eng::Node& root) { root.addComponent<AimHandler>(); });
        out.aimButton = UiBuild::Button(canvas, "aimButton", "Aim", {0, -600}, {300, 150}, eng::Color::white());
        out.planks->aimButton = out.aimButton;
    };
}

// An open plank keeps its node and its button, and only its Image is switched off. That is why
// planks stay in the list and keep their index after opening.
bool Shown(const PlanksManager& p, int i) {
    return p.planks[size_t(i)]->getComponent<eng::ui::Image>()->enabled();
}

class PlanksTest : public RevealTest {
protected:
    // The tap goes through injected input, so the planks must already have been laid out. The
    // tests run a frame after Setup for this.
    void Tap(int plank) {
        ASSERT_TRUE(eng::ui::tapNode(*board.planks->planks[size_t(plank)].get()));
        Frames(3);
    }
    Board board;
};

TEST_F(PlanksTest, TheGridMakesSizeSquaredPlanksInLayoutOrderAndNoneForSizeZero) {
    for (int size : {5, 0}) {
        SCOPED_TRACE(size);
        // Clears the pointers of the previous pass before Start fills them again.
        board = {};
        Start(BuildBoard(board));
        board.planks->Setup({size, false, false, 6}, {});
        ASSERT_EQ(board.planks->planks.size(), size_t(size * size));
        if (size == 0) continue;
        EXPECT_EQ(board.planks->node().getComponent<eng::ui::GridLayoutGroup>()->cellSize, (eng::Vector2{100, 100}));
        // The grid places the planks during a frame; without this one the position checks below
        // would have nothing to compare.
        Frames(1);
        for (int i = 0; i < size * size; ++i) {
            eng::Node* plank = board.planks->planks[size_t(i)].get();
            EXPECT_EQ(plank->siblingIndex(), i);
            // The collider is 5 units larger than the 100 unit cell in both directions.
            EXPECT_EQ(plank->getComponent<eng::phys::BoxCollider2D>()->size(), (eng::Vector2{105, 105}));
        }
        // Row by row from the top left, as the grid places them.
        EXPECT_LT(board.planks->planks[0]->position().x, board.planks->planks[1]->position().x);
        // With 5 planks a row, index 5 is the first of the second row, and y grows upward, so it
        // lies lower than index 0.
        EXPECT_GT(board.planks->planks[0]->position().y, board.planks->planks[5]->position().y);
    }
}

TEST_F(PlanksTest, SavedOpenPlanksStartHiddenAndEveryPaidTapChargesEvenOnAnOpenPlank) {
    Start(BuildBoard(board));
    FakeQuizStore store;
    // A plank costs 10, so 25 pays for two hits and leaves 5: 25 to 15 to 5. The third attempt is
    // then refused.
    store.coins = 25;
    board.planks->Setup({5, false, false, 6}, {3, 7});
    PlanksManager& p = *board.planks;
    EXPECT_FALSE(Shown(p, 3));
    EXPECT_FALSE(Shown(p, 7));
    EXPECT_TRUE(Shown(p, 4));
    EXPECT_EQ(p.planksOppened, (std::vector<int>{3, 7}));
    Frames(1);

    Tap(12);
    EXPECT_FALSE(Shown(p, 12));
    EXPECT_EQ(p.planksOppened, (std::vector<int>{3, 7, 12}));
    ASSERT_EQ(store.raised.size(), 1u);
    EXPECT_EQ(store.raised[0].hint, 4);
    // The value raised is the whole list of open planks, saved ones included, not just the new
    // index. The any_cast needs exactly std::vector<int> and throws for another type.
    EXPECT_EQ(std::any_cast<std::vector<int>>(store.raised[0].value), (std::vector<int>{3, 7, 12}));
    int puffs = 0;
    // Puffs are created under the same node as the planks, so they are told apart by their
    // ParticleSystem.
    for (eng::Node* child : p.node().children())
        if (auto* ps = child->getComponent<eng::ParticleSystem>()) {
            ++puffs;
            EXPECT_EQ(ps->startColor, (eng::Color{0, 0, 0, 0})) << "the level colour nothing assigns";
        }
    EXPECT_EQ(puffs, 1);

    // The open plank is still a button: a hit charges again and stores the same list.
    p.HitPlank(12);
    ASSERT_EQ(store.raised.size(), 2u);
    EXPECT_EQ(std::any_cast<std::vector<int>>(store.raised[1].value), (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(store.coins, 5);

    // Below the price nothing opens and nothing is charged.
    Tap(13);
    EXPECT_TRUE(Shown(p, 13));
    EXPECT_EQ(store.raised.size(), 2u);

    // The puff goes after 2 s.
    Frames(130);
    puffs = 0;
    for (eng::Node* child : p.node().children()) puffs += child->getComponent<eng::ParticleSystem>() != nullptr;
    EXPECT_EQ(puffs, 0);
}

TEST_F(PlanksTest, TheMovingAimStartsOnTheBottomEdgeAndItsShotOpensThePlankUnderIt) {
    Start(BuildBoard(board));
    FakeQuizStore store;
    store.coins = 100;
    // The second setting, false in the other tests, turns on the moving aim here and makes the
    // planks themselves refuse taps.
    board.planks->Setup({5, true, false, 6}, {});
    PlanksManager& p = *board.planks;
    Frames(1);
    EXPECT_FALSE(p.planks[0]->getComponent<eng::ui::Button>()->interactable()) << "planks take no taps";
    Tap(0);
    EXPECT_TRUE(Shown(p, 0));

    // One button does both jobs: this first tap starts the aim, and the next one, while isAiming
    // is true, shoots.
    ASSERT_TRUE(eng::ui::tapNode(board.aimButton->node()));
    Frames(3);
    ASSERT_TRUE(p.isAiming);
    eng::Node* aim = p.aimGo.get();
    ASSERT_NE(aim, nullptr);
    AimHandler* handler = aim->getComponent<AimHandler>();
    EXPECT_EQ(handler->currentSide, 2);
    EXPECT_EQ(handler->moveToPoint.x, p.rightBounds.x) << "heads for the right edge first";
    EXPECT_EQ(board.aimButton->node().getComponent<eng::ui::Image>()->color(), (eng::Color{1, 0, 0, 1}));

    // Put the aim over plank 22 (bottom row, third column) and shoot with the button.
    aim->setPosition(p.planks[22]->position());
    // With 5 planks a row, 22 = 4 x 5 + 2, which is row 4 and column 2 counted from zero.
    ASSERT_TRUE(eng::ui::tapNode(board.aimButton->node()));
    Frames(3);
    EXPECT_FALSE(p.isAiming);
    EXPECT_FALSE(Shown(p, 22));
    EXPECT_EQ(p.planksOppened, (std::vector<int>{22}));
    EXPECT_EQ(store.raised.size(), 1u);
    // The shot also removes the aim's node, and the reference reads null once the frames have run.
    EXPECT_EQ(p.aimGo.get(), nullptr);
    EXPECT_EQ(board.aimButton->node().getComponent<eng::ui::Image>()->color(), eng::Color::white());

    // A shot that finds no plank opens nothing; the back key stops an aim without a shot.
    p.StartAiming();
    p.aimGo->setPosition({-5000, -5000, 0});
    p.Shoot();
    // The count stays at the 1 left by the hit on plank 22, so a miss neither charges nor stores
    // anything.
    EXPECT_EQ(store.raised.size(), 1u);
    p.StartAiming();
    aim = p.aimGo.get();
    eng::Input::injectKeyPress(eng::Key::Back);
    Frames(2);
    EXPECT_FALSE(p.isAiming);
    EXPECT_TRUE(aim->isDestroyRequested() || p.aimGo.get() == nullptr);
    EXPECT_EQ(store.raised.size(), 1u);
}

} // namespace
