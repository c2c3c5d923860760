#pragma once
// The how-to-play tutorial: a panel of four steps that fade in one after another on a fixed
// timetable, from one call of StartAnimate.
//
// Order of a run (game time from the call):
//   0 s    the panel is reset (ToDefault) and step 1 fades in
//   1.2 s  step 1's own animation: the finger carries the letter into its slot
//   4 s    step 2 fades in; its counter then shows 2, 3 and 4 at 5.5, 6.5 and 7.5 s
//   8 s    step 3 fades in and its score counts up by one per frame to scoreToReach
//   11 s   step 4 fades in; the panel then stays as it is (closing it is the scene's)
//
// Rules:
//   - Each timed step is a routine of its own, all started by the same call. A run has no
//     stop: StartAnimate during a run resets the panel at once, but the earlier run's routines
//     keep their timetable, so both runs fire their steps.
//   - ToDefault neither stops waiting routines nor ends a running count: called during the
//     count, the score starts again from 0.
//   - Any missing reference stops only the step that uses it.
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

class TutorialController : public eng::Component {
    ENG_COMPONENT(TutorialController, "TutorialController")
public:
    // Each step carries a state machine with the states named below.
    eng::Ref<eng::Node> Step1, Step2, Step3, Step4;
    eng::Ref<eng::Node> OkButton; // the panel's own; the controller never uses it
    eng::Ref<eng::Node> cup_text; // the step-2 counter
    eng::Ref<eng::Node> finger, letter;
    bool startAnimation3 = false;
    int scoreToReach = 100;
    int currentScore = 0;
    eng::Ref<eng::Node> exp_text; // the step-3 score

    // Read by nobody; kept as the panel's handle.
    static inline eng::Ref<TutorialController> instance;

    void onStart() override { instance = this; }
    void onUpdate() override;

    void StartAnimate();
    void ToDefault();

    eng::Routine Step_1_Animation();
    eng::Routine Step2Timer();
    eng::Routine Step3Timer();
    eng::Routine Step4Timer();
    eng::Routine Before_Count_Cup1();
    eng::Routine Before_Count_Cup2();
    eng::Routine Before_Count_Cup3();

    // Where ToDefault puts the finger and the letter of step 1.
    static constexpr eng::Vector3 kFingerStart{39, -58, 0};
    static constexpr eng::Vector3 kLetterStart{127, 88, 0};
};

namespace TutorialPanel {

inline constexpr const char* kNodeName = "TutorialPanel";

// The panel under `parent` (full screen, hidden): a title, the four step cards, and an OK
// button that hides the panel again. Show it with Open.
TutorialController* Build(eng::Node* parent);
// Shows the panel and starts its run.
void Open(TutorialController* tutorial);

} // namespace TutorialPanel
