#pragma once
// The word game's scene (build index 5): its menus (main, worlds, levels, language), the game
// screen of the picture-answer level with its letter wheel, the coin counter and the popups.

#include "engine/core/node.h"
#include "framework/popup_controller.h"
#include "framework/scene_ids.h"

namespace WordGameScene {

inline constexpr const char* kNotEnoughCoinsPopupId = "not_enough_coins";

void Build();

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

