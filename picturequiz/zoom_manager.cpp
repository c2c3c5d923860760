/*
 * Enlarges the picture's rect at set-up and then shrinks it back in paid, timed steps, with the
 * rect's own offsets carrying the progress from one step to the next.
 */
#include "picturequiz/zoom_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/util/log.h"
#include "picturequiz/word_game_coins.h"

namespace {
constexpr float kStepSeconds = 0.5f;
constexpr float kShareOfStep = 0.5f;
} // namespace

void ZoomManager::onEnable() {
    if (!setUp_) OnStart();
}

void ZoomManager::OnStart() {
    setUp_ = true;
    taskImage = node().getComponent<eng::ui::Image>();
    if (imageCloseupZoom > 0) {
        node().setOffsetMin({-imageCloseupZoom, -imageCloseupZoom});
        node().setOffsetMax({imageCloseupZoom, imageCloseupZoom});
    }
    openedPics = 0;
    if (eng::ui::Button* button = pixelateButton.get()) button->setInteractable(true);
}

void ZoomManager::StartZoom() {
    eng::log::info("we in zoom in");
    if (!WordGameCoins::Pay(WordGameCoins::kRevealStepPrice)) return;
    startRoutine(RevealImage(kStepSeconds));
    // Tested before the increment: the count is 0, 1 and 2 on the first three paid presses, so the
    // third locks the button.
    if (eng::ui::Button* button = pixelateButton.get()) button->setInteractable(openedPics != 2);
    ++openedPics;
}

eng::Routine ZoomManager::RevealImage(float revealTime) {
    while (revealTime > 0) {
        revealTime -= eng::Time::delta();
        co_await eng::nextFixedStep();
        const float f = std::clamp(eng::Time::delta() * kShareOfStep, 0.0f, 1.0f);
        // Read afresh on each pass, so steps that overlap add up; at 550 with f = 0.01 one move
        // takes off 5.5.
        const eng::Vector2 mn = node().offsetMin(), mx = node().offsetMax();
        node().setOffsetMin(mn + (eng::Vector2{} - mn) * f);
        node().setOffsetMax(mx + (eng::Vector2{} - mx) * f);
    }
}
