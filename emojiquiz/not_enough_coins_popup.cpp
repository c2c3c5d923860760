/*
 * Hides the popup, sets the "fromShop" preference, then asks for a rewarded video.
 */
#include "emojiquiz/not_enough_coins_popup.h"

#include "engine/storage/prefs.h"
#include "framework/ad_service.h"

void PictureNotEnoughCoinsPopup::OnVideoClicked() {
    Hide(false);
    eng::Prefs::setInt("fromShop", 1);
    AdService::Current().ShowRewardBasedVideo();
}
