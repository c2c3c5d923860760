#pragma once
// The rating prompt's controller: it lives for the whole run (placed in the first scene),
// counts sessions and custom events, decides when the prompt view (RateBoxUI) comes up and
// records the answer under seven keys of the plain preferences.
//
// Order and rules:
//   - Creation (in the first scene): a second controller removes itself. The first becomes
//     `instance` and survives scene loads, then removes itself when the game was rated on this
//     version, rated before an update that does not ask again, or the player opted out. A
//     controller removed during its creation never starts and is never `instance`.
//   - Start (once per run): the session number is counted; with `showOnAlternateSessions` only
//     multiples of `alternateSessionCount` pass (a divisor of 0 matches none), with an internet
//     check first when `requireInternetConnection` (a failed check takes the session back).
//     A passing session runs the launch check: `displayOnLaunch`, the postpone cooldown, then
//     `delayAfterLaunch` minutes of game time before the prompt shows.
//   - IncreaseEventCount counts one event (a completed picture level) and shows the prompt on
//     every `customEventCount`-th (0 matches none) in a passing session; with the internet
//     requirement the cooldown since "PostponeTime" and an internet check come first, and a
//     failed check takes the event back.
//   - "PostponeTime" holds whole seconds since 0001-01-01 of the local clock, as decimal text;
//     anything that does not read as a whole number reads 0.
//   - Rate at or above `minRatingToPublish` stores "Rated" 1, opens the store page and loads
//     the thank-you scene by name; it answers whether it did, so the view leaves that load alone.
//   - With no live controller every static operation does nothing.
//   - The internet check and the launch delay run on this controller, so a scene change does
//     not stop them. Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/node.h"

enum class RateBoxes : int { RateBoxUI01 = 0, RateBoxUI02 = 1, RateBoxUI03 = 2 };

// The template name of a view style.
const char* RateBoxStyleName(RateBoxes style);

class RateBox : public eng::Component {
    ENG_COMPONENT(RateBox, "RateBox")
public:
    // The plain preference keys of the prompt.
    struct Prefs {
        static constexpr const char* SESSION_COUNT = "SessionCount";
        static constexpr const char* EVENT_COUNT = "EventCount";
        static constexpr const char* RATED = "Rated";
        static constexpr const char* POSTPONED = "Postponed";
        static constexpr const char* POSTPONE_TIME = "PostponeTime";
        static constexpr const char* OPTED_OUT = "OptedOut";
        static constexpr const char* APP_VERSION = "AppVersion";
    };
    static constexpr const char* kThankYouScene = "BadReviewHandlerScene";

    static inline eng::Ref<RateBox> instance;

    // ---- settings (set before the object becomes live) ----
    bool showOnAlternateSessions = false;
    int alternateSessionCount = 1;
    float delayAfterLaunch = 0;  // minutes
    bool displayOnLaunch = false;
    bool refreshCountEverySession = false;
    int customEventCount = 0;
    bool requireInternetConnection = false;
    int minRatingToPublish = 0;
    std::string toEmail, subject, text;
    std::string postponeButton;
    float postponeCooldownInMinutes = 0;
    std::string optOutButton;
    bool showAfterUpdateOnAndroid = false;
    RateBoxes rateBoxStyles = RateBoxes::RateBoxUI01;

    // ---- run-time state ----
    bool rightSession = false;
    int eventCount = 0;

    // The live controller, or null.
    static RateBox* Live();

    static void IncreaseEventCount();
    static void Show();
    // True when the rating reached the threshold and the thank-you scene was requested.
    static bool Rate(int rating);
    static void Later();
    static void OptOut();

    void HardResetPrefs();

    // Whole seconds since 0001-01-01 00:00 of the local clock.
    static int64_t NowInSeconds();
    // The stored "PostponeTime"; 0 when absent or not a whole number.
    static int64_t StoredPostponeTime();

    void onCreate() override;
    void onStart() override;

private:
    void Remove();
    void CheckConditions();
    eng::Routine ShowAfterDelay(double seconds);
    void CountEvent();
    void SpawnRateBox();
    bool CooldownRunning(int64_t since) const;
};

// The scene-control helpers of the prompt.
class Sample : public eng::Component {
    ENG_COMPONENT(Sample, "RateBox.Sample")
public:
    void IncreaseEvent() { RateBox::IncreaseEventCount(); }
    void ShowRatePopup() { RateBox::Show(); }
};
