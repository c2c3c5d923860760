/*
 * Builds clickable tiles over a picture and brings taps and aim shots into one paid path. OnStart
 * copies the store's values into Settings and hands them to Setup, which has to run first: it
 * fills planks, the corners of the aim's track and the aim button's click action. A tap reaches
 * HitPlank through the plank button's click action, and a shot invokes that same action on the
 * plank it finds, so both share payment and bookkeeping. isAiming decides whether the aim button
 * starts or shoots, and aimGo holds the aim until a shot or the back key ends it.
 */
#include "picturequiz/planks_manager.h"

#include <algorithm>
#include <any>

#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/world.h"
#include "engine/ui/layout.h"
#include "engine/util/log.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/aim_handler.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/level_info.h"
#include "picturequiz/ui_manager.h"

namespace {
constexpr float kPlankColliderMargin = 5;
constexpr float kAimTrackInset = 0.2f;
constexpr float kAimButtonGrowth = 50;
const eng::Color kAiming{1, 0, 0, 1};

eng::Vector2 BoxSize(const eng::Node& n) {
    auto* box = n.getComponent<eng::phys::BoxCollider2D>();
    return box ? box->size() : eng::Vector2{};
}
} // namespace

// Without a store the defaults of Settings stand: a 5 by 5 grid opened by taps. The open planks
// come from the level in either case.
void PlanksManager::OnStart(const LevelInfo& data) {
    Settings s;
    if (DataManager* store = DataManager::Instance.get()) {
        s.gridSize = store->gridSize;
        s.isMovingAimType = store->isMovingAimType;
        s.removeClearButtons = store->RemoveClearButtons;
        s.aimSpeed = store->aimSpeed;
    } else {
        eng::log::warning("[Planks] no data store; the default grid is used");
    }
    Setup(s, data.openedPlanks);
}

// Appends to planks and planksOppened without clearing them, so it is meant to run once on a
// component.
void PlanksManager::Setup(const Settings& settings, const std::vector<int>& openedPlanks) {
    settings_ = settings;
    isMovingAimType = settings.isMovingAimType;
    gridSize = settings.gridSize;
    taskImage = node().getComponent<eng::ui::Image>();

    // Without a box collider the size is zero, and both the cells and the track shrink to nothing.
    const eng::Vector2 s = BoxSize(node());
    leftBounds = [&] {
        const eng::Vector3 p = node().localToWorld({-s.x / 2, -s.y / 2, 0});
        return eng::Vector2{p.x, p.y};
    }();
    // The inset is taken off after the conversion, so it is 0.2 in world units whatever the
    // picture's scale.
    rightBounds = [&] {
        const eng::Vector3 p = node().localToWorld({s.x / 2, s.y / 2, 0});
        return eng::Vector2{p.x - kAimTrackInset, p.y - kAimTrackInset};
    }();

    // Nothing assigns the screen's level colour, so the puff keeps its initial transparent black.
    const eng::Color puffColour = UIManager::levelColor;
    if (puffTemplate)
        puffTemplate.patch([puffColour](eng::Node& root) {
            if (auto* ps = root.getComponent<eng::ParticleSystem>()) ps->startColor = puffColour;
        });

    // Guards the divisions below. Leaving here also skips the level's open planks and the wiring
    // of the aim button.
    if (gridSize <= 0) return;
    // A 900 by 900 box with a grid of 5 gives cells of 180 by 180 and plank colliders of 185 by
    // 185.
    const eng::Vector2 cell{s.x / float(gridSize), s.y / float(gridSize)};
    if (auto* grid = node().getComponent<eng::ui::GridLayoutGroup>()) grid->cellSize = cell;

    for (int i = 0; i < gridSize * gridSize; ++i) {
        eng::Node* plank = eng::instantiate(plankTemplate, &node());
        if (!plank) continue;
        auto* box = plank->getComponent<eng::phys::BoxCollider2D>();
        if (!box) box = plank->addComponent<eng::phys::BoxCollider2D>();
        box->setSize(cell + eng::Vector2{kPlankColliderMargin, kPlankColliderMargin});
        planks.emplace_back(plank);
        if (auto* button = plank->getComponent<eng::ui::Button>()) {
            button->onClick.add(eng::bind(eng::Ref<PlanksManager>(this), &PlanksManager::HitPlank, i));
            if (isMovingAimType) {
                if (settings.removeClearButtons)
                    if (auto* image = plank->getComponent<eng::ui::Image>()) image->raycastTarget = false;
                // This only stops taps. The click action bound above stays, because Shoot invokes
                // it directly.
                button->setInteractable(false);
            }
        }
    }

    // Numbers outside the grid are dropped: a saved 30 means nothing among 25 planks. The others
    // have to be listed again because HitPlank sends the whole list, not just the new plank.
    for (int number : openedPlanks) {
        if (number < 0 || number >= int(planks.size())) continue;
        if (eng::Node* plank = planks[size_t(number)].get())
            if (auto* image = plank->getComponent<eng::ui::Image>()) image->setEnabled(false);
        planksOppened.push_back(number);
    }

    if (!isMovingAimType) return;
    if (settings.removeClearButtons) {
        // The plank images were told to let taps through, so the picture beneath has to catch them
        // for its new button.
        if (eng::ui::Image* image = taskImage.get()) image->raycastTarget = true;
        auto* button = node().getComponent<eng::ui::Button>();
        if (!button) button = node().addComponent<eng::ui::Button>();
        // Keeps the button's states from changing the look of the picture it sits on.
        button->transition = eng::ui::Selectable::Transition::None;
        aimButton = button;
    } else if (eng::ui::Button* button = aimButton.get()) {
        if (auto* image = button->node().getComponent<eng::ui::Image>()) image->setSprite(buttonSprite);
        button->node().setSizeDelta(button->node().sizeDelta() + eng::Vector2{kAimButtonGrowth, kAimButtonGrowth});
    }
    if (eng::ui::Button* button = aimButton.get()) {
        // With a second action left on the button, HandleAimButton might not be the only response
        // to a tap; bound twice, it would start the aim and shoot at once.
        button->onClick.removeAll();
        button->onClick.add(eng::bind(eng::Ref<PlanksManager>(this), &PlanksManager::HandleAimButton));
    }
}

void PlanksManager::HitPlank(int number) {
    if (!StaticBehaviors::EnoughCoinsForHint(kPlankHint)) return;
    if (number < 0 || number >= int(planks.size()) || !planks[size_t(number)].get()) {
        eng::log::warning("[Planks] no plank " + std::to_string(number));
        return;
    }
    eng::Node* plank = planks[size_t(number)].get();
    auto* image = plank->getComponent<eng::ui::Image>();
    // A disabled image is what marks a plank as open. The node itself stays, with its collider and
    // button, so an open plank can still be hit and its number still fits its place in planks.
    if (image && image->enabled()) {
        image->setEnabled(false);
        planksOppened.push_back(number);
        if (puffTemplate) {
            eng::Node* puff = eng::instantiate(puffTemplate, plank->position(), eng::Quaternion{}, &node());
            if (puff) eng::destroy(puff, kPuffSeconds);
        }
    }
    // std::any takes its own copy of the list, and a receiver has to cast it back to exactly
    // std::vector<int>.
    UIManager::HintEvent(kPlankHint, std::any(planksOppened));
}

void PlanksManager::HandleAimButton() {
    if (isAiming) Shoot();
    else StartAiming();
}

void PlanksManager::StartAiming() {
    isAiming = true;
    // Only x is random; the aim starts on the bottom edge, at the height of leftBounds.
    const eng::Vector3 at{eng::Random::range(leftBounds.x, rightBounds.x), leftBounds.y, 0};
    // The aim becomes a sibling of the picture, not a child, so the picture's grid layout gives it
    // no cell.
    aimGo = eng::instantiate(aimTemplate, at, eng::Quaternion{}, node().parent());
    if (eng::Node* aim = aimGo.get()) {
        AimHandler* handler = aim->getComponent<AimHandler>();
        if (!handler) handler = aim->addComponent<AimHandler>();
        handler->OnStart(leftBounds, rightBounds, settings_.aimSpeed);
    }
    // In this variant the aim button is the picture itself, and the red below would tint the whole
    // picture.
    if (settings_.removeClearButtons) return;
    if (eng::ui::Button* button = aimButton.get()) {
        if (auto* image = button->node().getComponent<eng::ui::Image>()) image->setColor(kAiming);
        if (auto* animator = button->node().getComponent<eng::Animator>()) animator->setBool("isLooping", true);
    }
}

void PlanksManager::Shoot() {
    isAiming = false;
    if (eng::Node* aim = aimGo.get()) {
        const eng::Vector3 p = aim->position();
        // The picture's own box covers the whole track; only a plank's button is clicked.
        for (eng::phys::Collider2D* hit : eng::phys::overlapPointAll({p.x, p.y}, eng::phys::kDefaultLayerMask)) {
            eng::Node& n = hit->node();
            // Planks are recognised by node identity, so colliders of other objects under the aim
            // are passed over.
            const bool isPlank = std::any_of(planks.begin(), planks.end(),
                                             [&](const eng::Ref<eng::Node>& r) { return r.get() == &n; });
            if (!isPlank) continue;
            if (auto* button = n.getComponent<eng::ui::Button>()) button->onClick.invoke();
            // Plank colliders are larger than their cells and may overlap. Stopping at the first
            // plank keeps one shot to one hit and one payment.
            break;
        }
        eng::destroy(aim);
    }
    aimGo.reset();
    ShowAimButtonIdle();
}

// Clears the aim just as Shoot does, but clicks nothing, so no coins are spent.
void PlanksManager::StopAiming() {
    isAiming = false;
    if (eng::Node* aim = aimGo.get()) eng::destroy(aim);
    aimGo.reset();
    ShowAimButtonIdle();
}

void PlanksManager::ShowAimButtonIdle() {
    if (settings_.removeClearButtons) return;
    if (eng::ui::Button* button = aimButton.get()) {
        if (auto* animator = button->node().getComponent<eng::Animator>()) animator->setBool("isLooping", false);
        if (auto* image = button->node().getComponent<eng::ui::Image>()) image->setColor(eng::Color::white());
    }
}

void PlanksManager::onUpdate() {
    if (isAiming && eng::Input::getKeyDown(eng::Key::Back)) StopAiming();
}
