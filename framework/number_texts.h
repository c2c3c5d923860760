#pragma once
// Labels that show numbers and times: a plain number, a number with up/down steps, a progress
// bar with star targets, a count-up/count-down timer, a countdown tied to a timed action, and a
// queue of toast messages. Each writes the text label of its own object.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"

namespace NumberTexts {
// Sets the text of the node's label; a node without one is left alone.
void SetText(eng::Node* node, const std::string& text);
// At least two digits, with a leading minus sign for negative values.
std::string D2(int value);
// Hours (0..23), minutes and seconds of a span of whole seconds, as a time span splits it.
struct Hms {
    int hours, minutes, seconds;
};
Hms Split(int totalSeconds);
} // namespace NumberTexts

// A number in decimal digits on its own label.
class CTextNumber : public eng::Component {
    ENG_COMPONENT(CTextNumber, "CTextNumber")
public:
    int defaultValue = 0;

    void onCreate() override;
    int Number() const { return number; }
    void SetNumber(int value);
    void UpdateUI();

private:
    int number = 0;
};

// A number changed in steps by buttons, optionally clamped and shown as "value/max".
class UpDownNumber : public eng::Component {
    ENG_COMPONENT(UpDownNumber, "UpDownNumber")
public:
    bool hasLimit = false;
    int max = 1000;
    int min = 1;
    int number = 1;
    std::function<void()> onNumberChanged;

    void onStart() override;
    int Number() const { return number; }
    // Stores, shows and raises onNumberChanged (also when the value did not change).
    void SetNumber(int value);
    // What the up and down buttons call, with +1, -1 or another step.
    void OnNumberChanged(int step);
};

// A bar whose width shows progress, with stars that light up at fractions of the full bar.
class CProgress : public eng::Component {
    ENG_COMPONENT(CProgress, "CProgress")
public:
    std::vector<float> targetsPercent;
    float maxProgress = 1000;
    std::vector<eng::Ref<eng::Node>> stars;

    void onStart() override;
    float Current() const { return current; }
    void SetCurrent(float value);
    void UpdateUI();
    void OnReachTarget(int target);
    int GetReachedTarget() const;

private:
    std::vector<bool> reachTargets;
    eng::Ref<eng::Node> rectransform;
    float maxWidth = 0;
    float current = 0;
};

// A seconds counter shown as hh:mm:ss, hh:mm or mm:ss, counting up or down once a second.
// A negative value shows as zero; a countdown completes once it is at zero or below.
class TimerText : public eng::Component {
    ENG_COMPONENT(TimerText, "TimerText")
public:
    bool countUp = true;
    bool runOnStart = false;
    int timeValue = 0;
    bool showHour = false, showMinute = true, showSecond = true;
    std::function<void()> onCountDownComplete;

    void onStart() override;
    void Run();
    // The running step still finishes its wait and counts, without showing the new value.
    void Stop();
    void SetTime(int value);
    void AddTime(int value);
    void UpdateText();
    bool IsRunning() const { return isRunning; }

private:
    eng::Routine Count();
    bool isRunning = false;
    eng::RoutineHandle routine;
};

// The time left until a timed action is available again, as hh:mm:ss, then a closing text.
class ClockText : public eng::Component {
    ENG_COMPONENT(ClockText, "ClockText")
public:
    std::string action;
    int duration = 0;
    std::string contentWhenComplete;
    bool availableFirstTime = true;
    std::function<void()> onClockComplete;

    // A call while a countdown runs restarts it from the stored time.
    void ShowClockText();
    void UpdateTimeClockText();
    void UpdateText();
    void ClockComplete();
    int RemainingTime() const { return remainingTime; }

private:
    int ComputeRemaining() const;
    eng::Routine CountDown();
    int remainingTime = 0;
    eng::RoutineHandle routine;
};

// Short messages in a bubble, one at a time, in the order asked for.
class Toast : public eng::Component {
    ENG_COMPONENT(Toast, "Toast")
public:
    struct AToast {
        std::string msg;
        float time = 0;
    };
    static constexpr float kBubblePadding = 30;
    static constexpr float kHideSeconds = 1;

    static eng::Ref<Toast> instance;

    eng::Ref<eng::Node> backgroundTransform;
    eng::Ref<eng::Node> messageTransform;
    bool isShowing = false;
    std::deque<AToast> queue;

    void onCreate() override;
    void ShowMessage(const std::string& msg, float time);

    void Show(const AToast& toast);
    void SetMessage(const std::string& msg);
    void Hide();
    void CompleteHiding();
    void ShowOldestToast();
    void SetEnabled(bool enabled);
};
