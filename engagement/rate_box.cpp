/*
 * Decides when the rating prompt appears and stores the player's answer. onCreate settles which
 * controller lives and whether prompting is over for this version; onStart then counts the session
 * and sets rightSession, on which both the launch path (CheckConditions, ShowAfterDelay) and the
 * event path (CountEvent) depend. Both paths end in Show, which spawns the view through the live
 * controller. The view's buttons come back through the static Rate, Later and OptOut, which write
 * preferences that later checks read.
 */
#include "engagement/rate_box.h"

#include <cmath>

#include "engagement/rate_box_ui.h"
#include "engagement/support_mail.h"
#include "engine/core/engine.h"
#include "engine/platform/app_info.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "framework/cutils_platform.h"
#include "framework/cutils_prefs.h"
#include "framework/picture_cache.h"
#include "framework/ui_build.h"
#include "picturequiz/level_manager.h"

namespace {

// Seconds from 0001-01-01 to 1970-01-01, where the framework's clock counts from.
constexpr int64_t kEpochOffsetSeconds = 62'135'596'800LL;

// A divisor of 0 matches nothing and is never divided by.
bool multipleOf(int value, int divisor) { return divisor != 0 && value % divisor == 0; }

// The check reports success when the request finished without an error.
bool reached(int code) { return code != CUtils::kRequestFailed; }

} // namespace

// A value outside the enum gets the first style's name, so the result is a name that Register
// adds.
const char* RateBoxStyleName(RateBoxes style) {
    switch (style) {
    case RateBoxes::RateBoxUI02: return "RateBoxUI02";
    case RateBoxes::RateBoxUI03: return "RateBoxUI03";
    case RateBoxes::RateBoxUI01: break;
    }
    return "RateBoxUI01";
}

RateBox* RateBox::Live() { return instance.live() ? instance.get() : nullptr; }

// The clock is floored before the offset is added: a clock of 0.9 gives 62135596800.
int64_t RateBox::NowInSeconds() { return int64_t(std::floor(CUtils::GetCurrentTime())) + kEpochOffsetSeconds; }

// Kept as text and parsed as 64 bits, because a count above 62 billion does not fit a 32-bit
// integer.
int64_t RateBox::StoredPostponeTime() {
    std::optional<std::string> stored = eng::Prefs::plainValueText(Prefs::POSTPONE_TIME);
    if (!stored) return 0;
    return eng::parseInt64(*stored).value_or(0);
}

void RateBox::onCreate() {
    if (RateBox* live = Live(); live && live != this) {
        eng::destroy(&node());
        return;
    }
    instance = this;
    eng::keepAcrossLoads(&node());
    // Stays false until onStart passes the session, so an event counted earlier cannot bring up
    // the prompt.
    rightSession = false;

    const std::string& version = eng::platform::AppInfo::version();
    // A missing version, or the "-1" left by HardResetPrefs, becomes the current one before the
    // comparison below.
    if (eng::Prefs::getString(Prefs::APP_VERSION, "-1") == "-1") eng::Prefs::setString(Prefs::APP_VERSION, version);
    if (eng::Prefs::getInt(Prefs::RATED, 0) == 1) {
        if (eng::Prefs::getString(Prefs::APP_VERSION, "-1") == version) {
            Remove();
            return;
        }
        // Stored before the next exit, so a later launch on this version takes the branch above.
        eng::Prefs::setString(Prefs::APP_VERSION, version);
        if (!showAfterUpdateOnAndroid) {
            Remove();
            return;
        }
        // The counts, the rating and the postponement start over for the new version. OptedOut is
        // left alone, so the check below still holds.
        eng::Prefs::setInt(Prefs::SESSION_COUNT, 0);
        eng::Prefs::setInt(Prefs::EVENT_COUNT, 0);
        eng::Prefs::setInt(Prefs::RATED, 0);
        eng::Prefs::setInt(Prefs::POSTPONED, 0);
        eng::Prefs::setString(Prefs::POSTPONE_TIME, "0");
    }
    if (eng::Prefs::getInt(Prefs::OPTED_OUT, 0) == 1) {
        Remove();
        return;
    }
    RateBoxTemplates::Register();
    LevelManager::OnLevelCompleted.add([] { IncreaseEventCount(); }, eng::Ref<RateBox>(this));
    // Every support button (this prompt's scenes and the settings screen) mails with these.
    SupportMail::RegisterSource(this, [self = eng::Ref<RateBox>(this)] {
        // The fields are read when the mail settings are asked for, not now; a controller that is
        // gone gives empty settings.
        const RateBox* box = self.get();
        return box ? SupportMail::Settings{box->toEmail, box->subject, box->text} : SupportMail::Settings{};
    });
}

void RateBox::Remove() {
    // Clearing the reference here makes Live() return null at once, whenever the destruction takes
    // effect.
    if (instance.get() == this) instance = {};
    eng::destroy(&node());
}

void RateBox::onStart() {
    // A refreshed count starts at 0 in memory only; the stored one is overwritten at the next
    // counted event.
    eventCount = refreshCountEverySession ? 0 : eng::Prefs::getInt(Prefs::EVENT_COUNT, 0);
    const int session = CUtils::IncreaseStoredCount(Prefs::SESSION_COUNT);
    // With alternateSessionCount 3, sessions 3, 6 and 9 pass. In the others rightSession stays
    // false, which silences the event path too.
    if (showOnAlternateSessions && !multipleOf(session, alternateSessionCount)) return;
    if (showOnAlternateSessions && requireInternetConnection) {
        CUtils::CheckConnection(*this, [self = eng::Ref<RateBox>(this), session](int code) {
            RateBox* box = self.get();
            if (!box) return;
            if (reached(code)) {
                box->rightSession = true;
                box->CheckConditions();
            } else {
                // Session 3 puts 2 back, so the next launch counts 3 again and gets another try.
                eng::Prefs::setInt(Prefs::SESSION_COUNT, session - 1);
            }
        });
        return;
    }
    rightSession = true;
    CheckConditions();
}

bool RateBox::CooldownRunning(int64_t since) const {
    // A cooldown of 2 minutes gives 120: it still runs after 119 seconds and is over at exactly
    // 120.
    return double(postponeCooldownInMinutes) * 60.0 > double(NowInSeconds() - since);
}

void RateBox::CheckConditions() {
    if (!rightSession || !displayOnLaunch) return;
    if (eng::Prefs::getInt(Prefs::POSTPONED, 0) != 0) {
        if (CooldownRunning(StoredPostponeTime())) return;
        // Cleared once the cooldown is over, so later launches skip the time check until the
        // player postpones again.
        eng::Prefs::setInt(Prefs::POSTPONED, 0);
    }
    startRoutine(ShowAfterDelay(double(delayAfterLaunch) * 60.0));
}

eng::Routine RateBox::ShowAfterDelay(double seconds) {
    co_await eng::wait(seconds);
    Show();
}

void RateBox::IncreaseEventCount() {
    if (RateBox* box = Live()) box->CountEvent();
}

void RateBox::CountEvent() {
    eventCount = CUtils::SaturatingAdd(eventCount, 1);
    eng::Prefs::setInt(Prefs::EVENT_COUNT, eventCount);
    // The count is stored before this test, so events in a session that did not pass still add up.
    // With customEventCount 5, events 5 and 10 go on.
    if (!multipleOf(eventCount, customEventCount) || !rightSession) return;
    if (!requireInternetConnection) {
        Show();
        return;
    }
    if (CooldownRunning(StoredPostponeTime())) return;
    CUtils::CheckConnection(*this, [self = eng::Ref<RateBox>(this)](int code) {
        RateBox* box = self.get();
        if (!box) return;
        if (reached(code)) {
            Show();
        } else {
            // Subtracts from the current count, as more events may have arrived during the check.
            // If none did, a failure at event 5 leaves 4, and the next event tries again.
            box->eventCount = CUtils::SaturatingAdd(box->eventCount, -1);
            eng::Prefs::setInt(Prefs::EVENT_COUNT, box->eventCount);
        }
    });
}

// Looks the controller up again, so a check that answers after an opt-out spawns nothing.
void RateBox::Show() {
    if (RateBox* box = Live()) box->SpawnRateBox();
}

void RateBox::SpawnRateBox() {
    RateBoxTemplates::Register();
    eng::Node* layer = eng::instantiate(eng::Templates::get(RateBoxTemplates::kLayer));
    if (!layer) return;
    if (auto* canvas = layer->getComponent<eng::ui::Canvas>()) canvas->sortingOrder = RateBoxTemplates::kLayerSortingOrder;
    if (!eng::ui::EventSystem::current()) eng::instantiate(eng::Templates::get(RateBoxTemplates::kEventSystem));
    eng::Node* view = eng::instantiate(eng::Templates::get(RateBoxStyleName(rateBoxStyles)), layer);
    if (!view) return;
    if (auto* ui = view->getComponent<RateBoxUI>()) ui->SetUIText("", "", optOutButton, postponeButton, "");
    UiBuild::Stretch(view);
    // The card keeps the view's scale, but never grows past its design size. (The depth scale
    // stays 1: a flat 0 would read as a collapsed node to the hit test.)
    const eng::Vector3 scale = view->localScale();
    // A view scale of 1.5 gives the child 1, while 0.8 is passed on as 0.8.
    if (view->childCount() > 0)
        view->child(0)->setLocalScale(scale.x > 1 ? eng::Vector3{1, 1, 1} : eng::Vector3{scale.x, scale.y, 1});
    // The child now carries the scale; leaving it here as well would multiply the two, turning 0.8
    // into 0.64.
    view->setLocalScale({1, 1, 1});
}

bool RateBox::Rate(int rating) {
    RateBox* box = Live();
    // A rating below the threshold stores nothing here, and the false result sends the view to the
    // feedback scene.
    if (!box || rating < box->minRatingToPublish) return false;
    eng::Prefs::setInt(Prefs::RATED, 1);
    CUtils::OpenStore(eng::platform::AppInfo::packageId());
    if (eng::Engine* e = eng::Engine::current()) e->loadScene(std::string_view(kThankYouScene));
    return true;
}

void RateBox::Later() {
    if (!Live()) return;
    // Both keys matter: the launch check looks at POSTPONED first, while the event path reads only
    // the time.
    eng::Prefs::setInt(Prefs::POSTPONED, 1);
    eng::Prefs::setString(Prefs::POSTPONE_TIME, std::to_string(NowInSeconds()));
}

void RateBox::OptOut() {
    RateBox* box = Live();
    if (!box) return;
    // Stored before the controller goes, so that onCreate removes it again on later launches.
    eng::Prefs::setInt(Prefs::OPTED_OUT, 1);
    box->Remove();
}

void RateBox::HardResetPrefs() {
    eng::Prefs::setInt(Prefs::SESSION_COUNT, 0);
    eng::Prefs::setInt(Prefs::EVENT_COUNT, 0);
    eng::Prefs::setInt(Prefs::RATED, 0);
    eng::Prefs::setInt(Prefs::POSTPONED, 0);
    eng::Prefs::setString(Prefs::POSTPONE_TIME, "0");
    eng::Prefs::setInt(Prefs::OPTED_OUT, 0);
    eng::Prefs::setString(Prefs::APP_VERSION, "-1");
}
