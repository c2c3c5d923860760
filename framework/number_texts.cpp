/*
 * Turns numbers, time spans and messages into text for the labels of their own nodes, mostly
 * through the shared SetText, D2 and Split helpers. Setters store a value and redraw at once,
 * while the timer and the clock also run a routine that redraws and steps once a second. The toast
 * works from a queue instead: each message is shown, hidden and completed by timed calls, and
 * completion starts the next one.
 */
#include "framework/number_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/buttons.h"
#include "framework/cutils_prefs.h"
#include "framework/timer.h"

namespace NumberTexts {

void SetText(eng::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->getComponent<eng::ui::Text>()) t->setText(text);
}

std::string D2(int value) {
    // Widened first, because the absolute value of INT32_MIN does not fit in an int. 7 gives "07",
    // -3 gives "-03" and 123 stays "123".
    const long long v = value;
    std::string digits = std::to_string(std::llabs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// 3725 gives 1, 2 and 5. Whole days drop out of the hours: 90000 seconds are 25 hours and give 1,
// 0 and 0.
Hms Split(int totalSeconds) {
    // Truncating division keeps every component's sign that of the span, as a time span does.
    return {(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
}

} // namespace NumberTexts

using NumberTexts::D2;

// ---- CTextNumber ----

void CTextNumber::onCreate() {
    number = defaultValue;
    UpdateUI();
}

void CTextNumber::SetNumber(int value) {
    number = value;
    UpdateUI();
}

void CTextNumber::UpdateUI() { NumberTexts::SetText(nodePtr(), std::to_string(number)); }

// ---- UpDownNumber ----

void UpDownNumber::onStart() { SetNumber(number); }

void UpDownNumber::SetNumber(int value) {
    number = value;
    NumberTexts::SetText(nodePtr(), hasLimit ? std::to_string(value) + "/" + std::to_string(max) : std::to_string(value));
    if (onNumberChanged) onNumberChanged();
}

void UpDownNumber::OnNumberChanged(int step) {
    PlayButtonClick();
    // A max of 0 blocks every step, even when hasLimit is off.
    if (max == 0) return;
    // In 64 bits, so a large step cannot overflow before the clamp.
    long long next = (long long)number + step;
    // With min 1 and max 10, 9 plus 5 gives 10 and 2 minus 5 gives 1. Without a limit min still
    // holds, and only the int range caps the top.
    if (hasLimit) {
        if (next > max) next = max;
        if (next < min) next = min;
    } else if (next < min) {
        next = min;
    } else if (next > INT32_MAX) {
        next = INT32_MAX;
    }
    SetNumber(int(next));
}

// ---- CProgress ----

void CProgress::onStart() {
    rectransform = nodePtr();
    // The width found at the start stands for a full bar. UpdateUI scales from this stored value,
    // since scaling the current width would shrink the bar further with each update.
    maxWidth = node().isUIRect() ? node().rectWidth() : 0;
    reachTargets.assign(targetsPercent.size(), false);
    current = 0;
    UpdateUI();
}

void CProgress::SetCurrent(float value) {
    current = value;
    UpdateUI();
}

void CProgress::UpdateUI() {
    // Nothing can be divided by a zero maximum, so the bar and the stars stay as they are.
    if (maxProgress == 0) return;
    float p = current / maxProgress;
    if (!(p > 0)) p = 0; // also a value that is not a number
    if (p > 1) p = 1;
    if (eng::Node* bar = rectransform.get(); bar && bar->isUIRect()) bar->setSizeWithCurrentAnchors(0, p * maxWidth);
    // Targets may have been set after the start.
    if (reachTargets.size() != targetsPercent.size()) reachTargets.resize(targetsPercent.size(), false);
    for (size_t k = 0; k < targetsPercent.size(); ++k) {
        // A target fires once and stays reached. With maxProgress 1000 and a target at 0.5, a
        // value of 500 lights the star, and falling back to 200 leaves it lit.
        if (reachTargets[k] || p < targetsPercent[k]) continue;
        OnReachTarget(int(k));
        reachTargets[k] = true;
    }
}

void CProgress::OnReachTarget(int target) {
    // The two lists are set separately and can differ in length. UpdateUI marks the target as
    // reached even without a star, so GetReachedTarget still counts it.
    if (target < 0 || size_t(target) >= stars.size()) {
        eng::log::warning("[CProgress] no star for target " + std::to_string(target));
        return;
    }
    if (eng::Node* star = stars[size_t(target)].get()) star->setActive(true);
}

int CProgress::GetReachedTarget() const {
    int n = 0;
    for (bool r : reachTargets) n += r ? 1 : 0;
    return n;
}

// ---- TimerText ----

void TimerText::onStart() {
    UpdateText();
    if (runOnStart) Run();
}

void TimerText::Run() {
    // A routine ended with its object (deactivation) leaves the flag set; run anew then.
    if (isRunning && routine.running()) return;
    isRunning = true;
    // After Stop the old routine may still be in its wait. Raising the flag again lets that one
    // carry on; a second routine beside it would count every second twice.
    if (!routine.running()) routine = startRoutine(Count());
}

void TimerText::Stop() { isRunning = false; }

void TimerText::SetTime(int value) {
    timeValue = value < 0 ? 0 : value;
    UpdateText();
}

void TimerText::AddTime(int value) {
    timeValue += value;
    UpdateText();
}

void TimerText::UpdateText() {
    // A value pushed below zero by AddTime reads as no time left, never as "00:-03".
    const auto t = NumberTexts::Split(std::max(timeValue, 0));
    std::string s;
    // Any other mix of flags falls through to mm:ss, which leaves the hours out: 3725 reads
    // "02:05".
    if (showHour && showMinute && showSecond) s = D2(t.hours) + ":" + D2(t.minutes) + ":" + D2(t.seconds);
    else if (showHour && showMinute) s = D2(t.hours) + ":" + D2(t.minutes);
    else s = D2(t.minutes) + ":" + D2(t.seconds);
    NumberTexts::SetText(nodePtr(), s);
}

// Shows the value, waits a second, then steps it. A countdown from 2 shows 2, 1 and 0, and
// completes after a third wait, so the zero stays visible for a second.
eng::Routine TimerText::Count() {
    while (isRunning) {
        UpdateText();
        co_await eng::wait(1.0);
        if (countUp) {
            ++timeValue;
        } else if (timeValue <= 0) {
            if (onCountDownComplete) onCountDownComplete();
            Stop();
        } else {
            --timeValue;
        }
    }
}

// ---- ClockText ----

int ClockText::ComputeRemaining() const {
    // With a duration of 300 and 120 seconds since the action, 180 remain. The difference is taken
    // in 64 bits and held at INT32_MIN, so a long overdue action cannot wrap round to a positive
    // time.
    const int32_t elapsed = CUtils::TruncateToInt32(CUtils::GetCurrentTime() - CUtils::GetActionTime(action));
    return int(std::max<long long>(INT32_MIN, (long long)duration - elapsed));
}

void ClockText::ShowClockText() {
    if (routine.running()) {
        eng::log::info("[ClockText] countdown of " + action + " restarted");
        // Both routines would lower the same remainingTime, so the old one has to end before
        // another starts.
        routine.stop();
    }
    if (CUtils::IsActionAvailable(action, duration, availableFirstTime)) {
        ClockComplete();
        return;
    }
    remainingTime = ComputeRemaining();
    routine = startRoutine(CountDown());
}

eng::Routine ClockText::CountDown() {
    while (remainingTime > 0) {
        UpdateText();
        co_await eng::wait(1.0);
        --remainingTime;
    }
    ClockComplete();
}

void ClockText::UpdateTimeClockText() {
    if (CUtils::IsActionAvailable(action, duration, availableFirstTime)) return;
    // Takes the time left from the stored action time again, correcting any drift of the
    // one-second waits; a running CountDown goes on from the new value. Once the action is
    // available this method changes nothing and leaves completion to the others.
    remainingTime = ComputeRemaining();
    UpdateText();
}

void ClockText::UpdateText() {
    const auto t = NumberTexts::Split(remainingTime);
    NumberTexts::SetText(nodePtr(), D2(t.hours) + ":" + D2(t.minutes) + ":" + D2(t.seconds));
}

void ClockText::ClockComplete() {
    NumberTexts::SetText(nodePtr(), contentWhenComplete);
    if (onClockComplete) onClockComplete();
}

// ---- Toast ----

eng::Ref<Toast> Toast::instance;

namespace {
const bool kResetRegistered = (eng::onReset([] { Toast::instance.reset(); }), true);
} // namespace

void Toast::onCreate() {
    instance = this;
    // The invoke calls below refer to these methods by name, so the strings must match theirs.
    registerCall("Hide", &Toast::Hide);
    registerCall("CompleteHiding", &Toast::CompleteHiding);
    SetEnabled(false);
}

void Toast::ShowMessage(const std::string& msg, float time) {
    queue.push_back(AToast{msg, time});
    ShowOldestToast();
}

void Toast::ShowOldestToast() {
    if (queue.empty() || isShowing) return;
    // Copied out, because pop_front destroys the element that a reference would point to.
    AToast next = queue.front();
    queue.pop_front();
    Show(next);
}

void Toast::Show(const AToast& toast) {
    SetMessage(toast.msg);
    SetEnabled(true);
    if (auto* a = getComponent<eng::Animator>()) a->setBool("show", true);
    // Hide in turn schedules CompleteHiding, so a toast with a time of 2 occupies the bubble for
    // about 3 seconds, and later messages wait in the queue until then.
    invoke("Hide", toast.time);
    isShowing = true;
}

void Toast::SetMessage(const std::string& msg) {
    NumberTexts::SetText(messageTransform.get(), msg);
    // The text's width is known once it is laid out, so the bubble widens a frame later.
    eng::Ref<Toast> self(this);
    Timer::Schedule(this, 0, [self] {
        Toast* t = self.get();
        if (!t) return;
        eng::Node* bg = t->backgroundTransform.get();
        eng::Node* msgNode = t->messageTransform.get();
        auto* text = msgNode ? msgNode->getComponent<eng::ui::Text>() : nullptr;
        if (!bg || !text || !bg->isUIRect()) return;
        bg->setSizeWithCurrentAnchors(0, text->preferredWidth() + kBubblePadding);
    });
}

void Toast::Hide() {
    if (auto* a = getComponent<eng::Animator>()) a->setBool("show", false);
    invoke("CompleteHiding", kHideSeconds);
}

void Toast::CompleteHiding() {
    SetEnabled(false);
    // Must come before the next call, which returns at once while isShowing is set and would leave
    // the queue stuck.
    isShowing = false;
    ShowOldestToast();
}

void Toast::SetEnabled(bool enabled) {
    // Only the children are switched; the toast's own node keeps its state.
    for (eng::Node* c : node().children()) c->setActive(enabled);
}
