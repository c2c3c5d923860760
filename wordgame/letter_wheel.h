#pragma once
// The word game's input: the level's letters sit on a circle and the player spells a word by
// pressing on one letter and dragging across others. A line follows the chain of chosen letters,
// a label above the wheel shows what has been spelled so far and the controller answers a
// released word with one of the label's animations. An extra-words counter sits beside it.
//
//   LetterWheel      input, layout on the circle, selection, shuffle
//   LetterUI         one letter (its text and the indicator shown while it is chosen)
//   UILine           the drawn line, optionally smoothed by eng::CubicSpline
//   SelectedLetters  the label and its correct / wrong / already-found / extra-word animations
//   ExtraWords       the extra-words counter and its shake
//
// Every field is public so the scene can configure the components after creating them;
// LetterWheelBuilder::Build makes a complete, themed node tree with everything wired.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"
#include "engine/util/spline.h"
#include "framework/object_pool.h"
#include "framework/ui_component.h"

struct ActiveLevel;

// ---- the line ----

// The selection line: a user-interface graphic that builds its own mesh from its path, drawn in
// its colour. Its path is in its own rect space.
class UILine : public eng::ui::Graphic {
    ENG_COMPONENT(UILine, "WordGame.UILine")
public:
    float thickness = 14;       // half the width: the line extends this far to each side
    int lineRoundness = 8;      // triangles per round cap and join
    bool cubicSpline = false;   // smooth the path through the points
    int cubicSplinePoints = 32; // points of the smoothed path (raised to the input count, kept)
    std::vector<eng::Vector2> linePoints;

    // Replaces the path (consecutive duplicates dropped, smoothed when asked) and redraws.
    void SetPoints(const std::vector<eng::Vector2>& newPoints);
    const std::vector<eng::Vector2>& LinePoints() const { return linePoints; }

    std::unique_ptr<eng::Component> cloneComponent() const override;

protected:
    void populateMesh(eng::ui::MeshBuilder& mb) override;
};

// ---- one letter ----

class LetterUI : public UIComponent {
    ENG_COMPONENT(LetterUI, "WordGame.LetterUI")
public:
    eng::Ref<eng::ui::Text> letterText;
    eng::Ref<eng::ui::Image> selectedIndicator;

    // The letter's character (empty without a text).
    std::string Letter() const;

    std::unique_ptr<eng::Component> cloneComponent() const override;
    void remapRefs(const eng::RefRemap& remap) override;
};

// ---- the wheel ----

class LetterWheel : public UIComponent,
                    public eng::ui::PointerDownHandler,
                    public eng::ui::InitializePotentialDragHandler,
                    public eng::ui::DragHandler,
                    public eng::ui::PointerUpHandler {
    ENG_COMPONENT(LetterWheel, "WordGame.LetterWheel")
public:
    enum class State { Idle = 0, Selecting = 1 };

    struct ScaleInfo {
        int letterCount = 0;
        float letterScale = 1;
        float letterWheelSize = 0; // side of the square wheel
    };

    // Configuration.
    eng::Ref<UILine> uiLine;
    eng::Template letterUITemplate; // copied for each letter; its root carries a LetterUI
    float selectThreshold = 60;
    bool lineFollowsFinger = true;
    eng::Color normalTextColor = eng::Color::black();
    eng::Color selectedTextColor = eng::Color::white();
    std::vector<ScaleInfo> scaleInfos;

    // Run state.
    std::unique_ptr<ObjectPool> letterUIPool;
    std::vector<eng::Ref<LetterUI>> letterUIs;
    std::vector<eng::Ref<LetterUI>> selectedLetterUIs;
    State state = State::Idle;
    bool isAnimatingLetters = false;

    // Raised with the spelled word when the pointer is released (never with an empty word).
    eng::Event<const std::string&> OnWordSelected;
    // Raised with the letters spelled so far after each letter chosen.
    eng::Event<const std::string&> OnSelectedLettersUpdated;

    // Seconds of a shuffle.
    static constexpr float kScrambleDuration = 0.35f;

    // Makes the pool (3 copies in advance under "pool_container") and the empty lists. Called once
    // by the controller; Setup calls it itself when it has not run.
    void Initialize();
    // Lays out the level's letters, coloured by the pack.
    void Setup(const ActiveLevel& level);
    // Lays out these letters with this indicator / line colour (what Setup(level) does).
    void Setup(const std::string& letters, eng::Color packColor);
    void ResetLetterWheel();
    // The shuffle control.
    void Scramble() { Scramble(true); }
    void Scramble(bool animate);

    // Places on the circle: place 0 straight above the centre, then counter-clockwise.
    std::vector<eng::Vector2> GetLetterPositions(int letterCount) const;
    std::vector<eng::Vector2> PickRandomPositionsForLetters();
    // The letters chosen so far, joined in the order chosen.
    std::string SelectedWord() const;

    // Pointer input (the engine's events on the wheel's rectangle).
    void onPointerDown(eng::ui::PointerEventData& e) override;
    void onInitializePotentialDrag(eng::ui::PointerEventData& e) override;
    void onDrag(eng::ui::PointerEventData& e) override;
    void onPointerUp(eng::ui::PointerEventData& e) override;

    // The drag step and the release, with a screen position (the handlers call these).
    void UpdateSelecting(eng::Vector2 screenPosition);
    void EndSelecting();

    // A letter's centre in wheel-centre space (origin at the wheel's centre).
    eng::Vector2 LetterCentre(const LetterUI& letter) const;
    // A screen point in wheel-centre space (none when the wheel cannot map it).
    bool ScreenToWheel(eng::Vector2 screen, eng::Vector2& out) const;

private:
    void ChooseLetter(LetterUI* letter);
    void SetLinePoints(const eng::Vector2* freeEnd);
    eng::Routine AnimateLettersTo(std::vector<eng::Vector2> places);
    static void PlaceLetter(LetterUI& letter, eng::Vector2 p);
    eng::RoutineHandle scrambleRoutine_;
};

// ---- the label ----

class SelectedLetters : public eng::Component {
    ENG_COMPONENT(SelectedLetters, "WordGame.SelectedLetters")
public:
    eng::Ref<eng::Node> container;             // the label's root; fades as a whole
    eng::Ref<eng::ui::Image> backgroundImage;  // the label's background
    eng::Ref<eng::ui::Text> selectedLettersText;

    static constexpr float kShakeAmount = 10;
    static constexpr float kShakeStep = 0.05f;
    static constexpr float kFadeDuration = 0.25f;
    static constexpr float kFlyUpDistance = 100;
    static constexpr float kFlyToScale = 0.2f;

    void SetSelectedLetters(const std::string& selectedLetters, eng::Color packColor);
    void SetCorrect();
    void SetWrong();
    void SetAlreadyFound();
    void SetExtraWord(eng::Node* animateTo);

    // The text copies the fly animations made that are still on screen (tests read them).
    std::vector<eng::Ref<eng::Node>> flyingCopies;

    std::unique_ptr<eng::Component> cloneComponent() const override;
    void remapRefs(const eng::RefRemap& remap) override;

private:
    void FadeBackground();
    void FadeContainer();
    eng::Node* MakeTextCopy();
    eng::Routine Shake();
};

// ---- the counter ----

class ExtraWords : public eng::Component {
    ENG_COMPONENT(ExtraWords, "WordGame.ExtraWords")
public:
    eng::Ref<eng::ui::Text> extraWordsText;

    static constexpr float kShakeAmount = 10;
    static constexpr float kShakeStep = 0.05f;

    void SetNumExtraWordsFound(int value);
    // Starts ShakeContainer() on this component.
    void Shake();
    // The shake sequence: four 0.05 s moves of ±10 around the resting x, then back to it.
    eng::Routine ShakeContainer();

    std::unique_ptr<eng::Component> cloneComponent() const override;
    void remapRefs(const eng::RefRemap& remap) override;

private:
    int shaking_ = 0;
    float restX_ = 0;
};

// ---- builder ----

// What LetterWheelBuilder::Build made.
struct LetterWheelNodes {
    eng::Node* root = nullptr;        // "LetterWheelArea": the wheel, the label and the counter
    LetterWheel* wheel = nullptr;     // on "LetterWheel", a round translucent disc
    UILine* line = nullptr;           // on "SwipeLine", behind the letters
    SelectedLetters* selectedLetters = nullptr; // on "SelectedLetters", above the wheel
    ExtraWords* extraWords = nullptr; // on "ExtraWords", beside the wheel
    eng::ui::Button* shuffleButton = nullptr;   // "ShuffleButton", calls Scramble()
};

namespace LetterWheelBuilder {

// Side of the wheel in design units (the default scale settings keep to it).
inline constexpr float kWheelSize = 620;

// The template of one letter: a round button face with the letter and a round indicator behind it.
eng::Template LetterTemplate();
// The default size settings for 3 to 8 letters.
std::vector<LetterWheel::ScaleInfo> DefaultScaleInfos();

// Builds the wheel area under `parent` (a UI node, normally the game screen), centred at `pos`
// relative to the parent's centre: the label above the wheel, the wheel with its line and
// letters (pool filled by Initialize()), the extra-words counter at the lower left and the
// shuffle control at the lower right. The area is 1000 x 980 design units.
LetterWheelNodes Build(eng::Node* parent, eng::Vector2 pos = {0, -520});

} // namespace LetterWheelBuilder
