/*
 * Hides the board's CanvasGroup at creation and fades it in once from a frame-driven routine,
 * looking the group up afresh each time so that a board that goes away leaves nothing to touch.
 */
#include "emojiquiz/board_reveal.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace {
eng::ui::CanvasGroup* GroupOf(eng::Node* board) {
    if (!board) return nullptr;
    auto* group = board->getComponent<eng::ui::CanvasGroup>();
    return group ? group : board->addComponent<eng::ui::CanvasGroup>();
}
} // namespace

void BoardReveal::onCreate() {
    registerCall(kShowCall, &BoardReveal::ShowBoard);
    if (eng::ui::CanvasGroup* group = GroupOf(board.get())) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void BoardReveal::ShowBoard() {
    // A repeated call must not start a second fade from zero.
    if (shown_) return;
    shown_ = true;
    if (eng::ui::CanvasGroup* group = GroupOf(board.get())) {
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    startRoutine(FadeIn());
}

eng::Routine BoardReveal::FadeIn() {
    float t = 0;
    // With fadeSeconds 0.25, 0.1 seconds give alpha 0.4; with 0 the loop and its division are
    // skipped.
    while (t < fadeSeconds) {
        co_await eng::nextFrame();
        t += eng::Time::delta();
        if (eng::ui::CanvasGroup* group = GroupOf(board.get())) group->alpha = std::min(1.0f, t / fadeSeconds);
    }
    if (eng::ui::CanvasGroup* group = GroupOf(board.get())) group->alpha = 1;
}
