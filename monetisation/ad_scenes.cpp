#include "monetisation/ad_scenes.h"

#include "monetisation/admob_controller.h"
#include "monetisation/yandex_ads_controller.h"

namespace AdScenes {

void PlaceAdControllers() {
    // The second network first, so it is there when the first one's choice calls it.
    eng::Node::create("YandexAdsController")->addComponent<YandexAdsController>();
    eng::Node::create("AdmobController")->addComponent<AdmobController>();
}

} // namespace AdScenes
