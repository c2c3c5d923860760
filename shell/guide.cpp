/*
 * Builds guide tips and shows or finishes them by kind. The controller's Show and Done search the
 * scene again before acting on each guide of the kind, while IsShowing relies on the list left by
 * the last search. Whether a tip ends by its timer or by a call, it goes through Guide::Done,
 * which hides the content and stores the flag.
 */
#include "shell/guide.h"

#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "framework/interface_terms.h"
#include "framework/theme.h"
#include "framework/timer.h"
#include "framework/ui_build.h"
#include "shell/world_controller.h"

// ---- Guide ----

const char* Guide::TypeName(Type type) {
    // These names are part of the stored keys, as in "is_guide_TipSkipBall_done"; renaming one
    // would lose the done flags already saved for that kind.
    switch (type) {
    case Type::SwitchBalls: return "SwitchBalls";
    case Type::TipSkipBall: return "TipSkipBall";
    case Type::TipSwitchBalls: return "TipSwitchBalls";
    }
    // Reached only by a value outside the enum, which then shares the name and key of SwitchBalls.
    return "SwitchBalls";
}

std::string Guide::DoneKey(Type type) { return std::string("is_guide_") + TypeName(type) + "_done"; }

void Guide::SetDone(Type type, bool isDone) { eng::SecurePrefs::setBool(DoneKey(type), isDone); }

bool Guide::IsDone(Type type) { return eng::SecurePrefs::getBool(DoneKey(type), false); }

void Guide::Show() {
    if (eng::Node* c = content.get()) c->setActive(true);
    if (autoHideAfterTime != kStayUntilDone)
        Timer::Schedule(this, autoHideAfterTime, eng::bind(eng::Ref<Guide>(this), &Guide::Done));
}

void Guide::Done() {
    if (eng::Node* c = content.get()) c->setActive(false);
    // The flag belongs to the kind, so finishing one guide marks all guides of that kind as done.
    SetDone(type, true);
}

// ---- GuideController ----

eng::Ref<GuideController> GuideController::instance;

namespace {
// The constant exists so that the hook is registered during static initialisation; the hook keeps
// a controller of an earlier run from staying in `instance`.
const bool registeredReset = [] {
    eng::onReset([] { GuideController::instance = {}; });
    return true;
}();
} // namespace

void GuideController::onCreate() { instance = eng::Ref<GuideController>(this); }

void GuideController::UpdateList() {
    // The finished list replaces the old one as a whole. With no guides in the scene it is empty
    // but present, which lets Show and Done dereference `guides` without a check.
    std::vector<eng::Ref<Guide>> found;
    for (Guide* g : eng::findAll<Guide>(false))
        if (!g->isDestroyRequested()) found.emplace_back(g);
    guides = std::move(found);
}

void GuideController::Show(Guide::Type type) {
    UpdateList();
    for (const auto& ref : *guides)
        if (Guide* g = ref.get(); g && g->type == type) g->Show();
}

void GuideController::Done(Guide::Type type) {
    UpdateList();
    for (const auto& ref : *guides)
        if (Guide* g = ref.get(); g && g->type == type) g->Done();
}

// Does not refresh the list, so a guide created since the last Show, Done or UpdateList is not
// seen. A guide without content counts as not showing.
bool GuideController::IsShowing(Guide::Type type) const {
    if (!guides) return false;
    for (const auto& ref : *guides) {
        Guide* g = ref.get();
        if (!g || g->type != type) continue;
        eng::Node* c = g->content.get();
        return c && c->activeSelf();
    }
    return false;
}

// ---- GuideTips ----

namespace GuideTips {

namespace {
const char* termOf(Guide::Type type) {
    switch (type) {
    case Guide::Type::SwitchBalls: return "guide_switch_balls";
    case Guide::Type::TipSkipBall: return "guide_tip_skip_ball";
    case Guide::Type::TipSwitchBalls: return "guide_tip_switch_balls";
    }
    return "guide_switch_balls";
}
} // namespace

Guide* Create(eng::Node* parent, Guide::Type type, eng::Vector2 pos, float autoHideAfterTime) {
    eng::Node* holder = eng::Node::createUI(std::string("Guide_") + Guide::TypeName(type), parent);
    UiBuild::Place(holder, pos, {Theme::kDialogWidth - 100, 200});

    eng::Node* bubble = UiBuild::Panel(holder, "Content", {0, 0}, {Theme::kDialogWidth - 100, 200}, Theme::kPanel);
    eng::Node* accent = UiBuild::Panel(bubble, "Accent", {0, 0}, {16, 140}, Theme::kPrimary);
    UiBuild::Pin(accent, {0, 0.5f}, {24, 0}, {16, 140});
    eng::ui::Text* text = UiBuild::Label(bubble, "Text", InterfaceTerms::Term(termOf(type), ""), {20, 0},
                                         {Theme::kDialogWidth - 220, 170}, Theme::kFontBody, Theme::kText);
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    // Only the bubble is hidden; the holder with the Guide stays active. UpdateList finds guides
    // on active objects only, so hiding the holder would put the tip out of Show's reach.
    bubble->setActive(false);

    auto* guide = holder->addComponent<Guide>();
    guide->type = type;
    guide->content = eng::Ref<eng::Node>(bubble);
    guide->autoHideAfterTime = autoHideAfterTime;
    return guide;
}

} // namespace GuideTips
