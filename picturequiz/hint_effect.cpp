/*
 * Drives the alpha of the object's opacity group with one linear tween that runs back and forth.
 */
#include "picturequiz/hint_effect.h"

#include "engine/anim/tween.h"

void HintEffect::OnUpdate(float value) {
    if (eng::ui::CanvasGroup* g = canvasG.get()) g->alpha = value;
}

void HintEffect::onStart() {
    auto* group = getComponent<eng::ui::CanvasGroup>();
    if (!group) group = node().addComponent<eng::ui::CanvasGroup>();
    canvasG = group;
    eng::Ref<HintEffect> self(this);
    eng::Tween::value(
        kLow, kHigh, eng::Timing::over(kSeconds, eng::Ease::Linear).pingPong(),
        [self](float v) {
            // The reference is checked on each tick, so a tick after the component is gone does
            // nothing.
            if (HintEffect* e = self.get()) e->OnUpdate(v);
        },
        &node());
}
