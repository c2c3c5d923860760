#pragma once
// The planks reveal mode: the picture lies under a square grid of planks, opened one at a time,
// by a tap on a plank or, in the moving-aim variant, by a shot of the aim that runs round the
// picture. Open planks are kept in the saved level and stay open.
//
// Order and rules:
//   set-up  - OnStart(level) takes the grid size and the variant from the data store. The
//             aim's track runs from the lower-left corner of the picture's box collider to its
//             upper-right corner less (0.2, 0.2). The puff's start colour is the letter-board
//             screen's `levelColor`. Plank i (0 to size² - 1, in the order the grid layout
//             places them) is a copy of the plank template under the picture with a box collider
//             of its cell plus (5, 5) and the click action HitPlank(i); in the moving-aim
//             variant its button does not react to taps (and with the clear buttons removed
//             its image catches none). The level's open planks are hidden and listed again, in
//             their order. In the moving-aim variant the aim button's only click action becomes
//             HandleAimButton (with the clear buttons removed, the picture itself is that
//             button). A grid size of 0 or less makes no planks.
//   hit     - HitPlank(n): nothing unless the picture quiz's balance pays a plank (hint 4). A
//             plank still shown is hidden, listed, and puffs for 2 s; then, open or not, hint 4
//             is raised with the list, so every paid hit takes one plank price and stores the
//             list again. A number that is no plank does nothing.
//   aim     - HandleAimButton shoots while aiming, else starts the aim at a random x of the
//             track's bottom edge. A shot asks the physics for the colliders under the aim on
//             the default layer and clicks the button of the first one that is a plank (also a
//             non-interactable one); no plank there, nothing opens. The aim is then gone
//             either way. The back key while aiming stops the aim without a shot. Unless the
//             clear buttons are removed, the aim button turns red with "isLooping" on while
//             aiming, and white with it off after.
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/util/math.h"

struct LevelInfo;

class PlanksManager : public eng::Component {
    ENG_COMPONENT(PlanksManager, "PictureQuiz.PlanksManager")
public:
    static constexpr int kPlankHint = 4;
    static constexpr float kPuffSeconds = 2;

    // What set-up takes from the data store.
    struct Settings {
        int gridSize = 5;
        bool isMovingAimType = false;
        bool removeClearButtons = false;
        float aimSpeed = 6;
    };

    eng::Template plankTemplate;
    eng::Template aimTemplate;
    eng::Template puffTemplate;
    eng::Ref<eng::ui::Button> aimButton;
    eng::SpritePtr buttonSprite;
    int gridSize = 5;
    bool isMovingAimType = false;
    eng::Ref<eng::ui::Image> taskImage;
    std::vector<eng::Ref<eng::Node>> planks;
    std::vector<int> planksOppened;
    eng::Vector2 leftBounds, rightBounds;
    eng::Ref<eng::Node> aimGo;
    bool isAiming = false;

    void OnStart(const LevelInfo& data);
    // Set-up with the store's values given (what OnStart does after reading them).
    void Setup(const Settings& settings, const std::vector<int>& openedPlanks);
    void HitPlank(int number);
    void HandleAimButton();
    void StartAiming();
    void Shoot();
    void StopAiming();

    void onUpdate() override;

private:
    void ShowAimButtonIdle();
    Settings settings_;
};
