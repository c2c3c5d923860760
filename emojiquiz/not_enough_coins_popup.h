#pragma once
// The picture level's "not enough coins" popup: a short message with OK and a free-coins video.
#include "framework/popup_controller.h"

class PictureNotEnoughCoinsPopup : public Popup {
    ENG_COMPONENT(PictureNotEnoughCoinsPopup, "PictureNotEnoughCoinsPopup")
public:
    static constexpr const char* kId = "not_enough_coins";

    void OnOkClicked() { Hide(false); }
    // Asks for a rewarded video through the shop's placement.
    void OnVideoClicked();
    void OnBackKey() override { OnOkClicked(); }
};
