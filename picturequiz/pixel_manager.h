#pragma once
// The pixelate reveal mode: the picture is drawn through a pixelating material on a coarse grid,
// and each bought step animates the grid to a finer one.
//
// Order and rules:
//   set-up  - runs once, the first time the component is enabled (the letter-board screen only
//             enables it): the stages become 16, 22, 35, 50, the wait between grid changes 0,
//             the picture takes `pixelMaterial`, the grid is 16 and the button interactable.
//   step    - StartPixel, bound to `pixelateButton`: logs "we in pixelate"; the step costs 30
//             coins of the word game's balance (word_game_coins.h; refused, nothing else
//             changes); then the grid sequence starts, the button turns non-interactable on the
//             third step and the step count goes up. Steps are not saved: entering the level
//             again starts at 16.
//   grid    - the sequence of step n (1 to 3) reads the count after its first wait: nine changes
//             down from stage n, then d + 9 changes up to stage n + d (d = the distance between
//             stages n - 1 and n), one change per wait; with a wait of 0 one per frame. So the
//             three steps end on 28, 48 and 65.
//   overlap - a step bought while the last one still runs starts its own sequence at once;
//             both write the grid until each ends.
#include <array>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

class PixelManager : public eng::Component {
    ENG_COMPONENT(PixelManager, "PictureQuiz.PixelManager")
public:
    eng::Ref<eng::ui::Button> pixelateButton;
    // Its shader reads "_PixelCountU" (cells across) and "_PixelCountV" (cells down).
    eng::MaterialPtr pixelMaterial;
    int pixelateFirst = 16, pixelateSecond = 22, pixelateThird = 35, finalImage = 50;
    float animationSpeed = 0;
    int openedPics = 0;
    std::array<int, 4> arrayOfValues{16, 22, 35, 50};
    eng::Ref<eng::ui::Image> taskImage;

    void OnStart();
    void StartPixel();
    void SetPixelGrid(int grid);
    eng::Routine RevealImage(float revealTime);

    bool isSetUp() const { return setUp_; }

    void onEnable() override;

private:
    bool setUp_ = false;
};
