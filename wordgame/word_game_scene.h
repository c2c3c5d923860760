#pragma once
// The word game's scene (build index 5): its menus (main, worlds, levels, language), the game
// screen of the picture-answer level with its letter wheel, the coin counter and the popups.

#include <functional>

#include "engine/core/node.h"
#include "framework/popup_controller.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"

namespace WordGameScene {

inline constexpr const char* kNotEnoughCoinsPopupId = "not_enough_coins";

// Screens another module adds to the scene's canvas (the coin shop), called with the canvas and
// its screen controller before the top bar and the coin counter are built, so both stay on top.
using ExtraScreens = std::function<void(eng::Node* canvas, ScreenController& screens)>;

void Build();
void BuildWith(const ExtraScreens& extraScreens);

} // namespace WordGameScene

// "Not enough coins": a short message with OK, and a free-coins video.
class NotEnoughCoinsPopup : public Popup {
    ENG_COMPONENT(NotEnoughCoinsPopup, "WordGame.NotEnoughCoinsPopup")
public:
    void OnOkClicked() { Hide(false); }
    void OnVideoClicked();
    // The back key answers like OK.
    void OnBackKey() override { OnOkClicked(); }
};

