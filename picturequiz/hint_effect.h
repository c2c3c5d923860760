#pragma once
// A pulsing fade: from its start, the opacity group of its object runs between 0.2 and 0.65
// and back, 0.6 s each way, for as long as the object lives. An object without an opacity group
// gets one.
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"

class HintEffect : public eng::Component {
    ENG_COMPONENT(HintEffect, "HintEffect")
public:
    static constexpr float kLow = 0.2f;
    static constexpr float kHigh = 0.65f;
    static constexpr float kSeconds = 0.6f;

    eng::Ref<eng::ui::CanvasGroup> canvasG;

    void OnUpdate(float value);
    void onStart() override;
};
