/*
 * Turns the three answers of the rate card into a stored flag, a removed card and, for one of
 * them, the store page. Each click handler resolves its reference to the popup first, so a click
 * that arrives after the removal does nothing.
 */
#include "engagement/rate_popup.h"

#include "engine/core/input.h"
#include "engine/platform/url_opener.h"
#include "engine/storage/prefs.h"
#include "framework/cutils_platform.h"
#include "picturequiz/data_manager.h"

void RatePopup::onStart() {
    const eng::Ref<RatePopup> self(this);
    if (eng::ui::Button* b = later.get())
        b->onClick.add([self] {
            if (RatePopup* p = self.get()) p->Remove();
        }, self);
    if (eng::ui::Button* b = never.get())
        b->onClick.add([self] {
            if (RatePopup* p = self.get()) {
                eng::Prefs::setInt(kRateKey, 1);
                p->Remove();
            }
        }, self);
    if (eng::ui::Button* b = rate.get())
        b->onClick.add([self] {
            if (RatePopup* p = self.get()) p->RateApp();
        }, self);
}

void RatePopup::RateApp() {
    eng::Prefs::setInt(kRateKey, 1);
    // Nothing after this touches the popup's members: the address comes from the data store, and
    // without a store the card just goes.
    Remove();
    if (DataManager* store = DataManager::Instance.get()) eng::platform::UrlOpener::openUrl(store->appUrl);
}

void RatePopup::onUpdate() {
    if (eng::Input::getKey(eng::Key::Back)) Remove();
}

void RatePopup::Remove() { eng::destroy(&node()); }

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::RateGame();
}
