#pragma once
// The zoom reveal mode: the picture starts as a close-up overhanging its frame, and each bought
// step draws it part of the way back into the frame.
//
// Order and rules:
//   set-up  - runs once, the first time the component is enabled: with `imageCloseupZoom` > 0
//             the picture's rect overhangs its frame by that much on every side (offsets
//             (-z, -z) and (z, z)); otherwise its offsets stay as the scene set them. The step
//             count is 0 and the button interactable.
//   step    - StartZoom, bound to `pixelateButton`: logs "we in zoom in"; 30 coins of the word
//             game's balance (word_game_coins.h; refused, nothing else changes); then a 0.5 s
//             sequence starts, the button turns non-interactable on the third step and the count
//             goes up. Steps are not saved.
//   motion  - while the time left is above 0: the time left loses the current time step, the
//             sequence waits for the next fixed step, then both offsets move toward 0 by
//             clamp(step x 0.5, 0, 1) of what is left. With the 0.02 s fixed step a step is 25
//             moves of 1 %, taking about 22 % of the overhang left; it never reaches 0.
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

class ZoomManager : public eng::Component {
    ENG_COMPONENT(ZoomManager, "PictureQuiz.ZoomManager")
public:
    float imageCloseupZoom = 550;
    eng::Ref<eng::ui::Button> pixelateButton;
    int openedPics = 0;
    eng::Ref<eng::ui::Image> taskImage;

    void OnStart();
    void StartZoom();
    eng::Routine RevealImage(float revealTime);

    bool isSetUp() const { return setUp_; }

    void onEnable() override;

private:
    bool setUp_ = false;
};
