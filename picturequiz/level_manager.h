#pragma once
// The picture level's manager: sets up one level when the scene starts (answer, letter pool,
// hint prices, saved state), announces it to the screen, records each hint used into the saved
// state, and on completion pays the level's coins once and stores the next state.
//
// Order and rules:
//   - Start order in the level scene: the word source (the emoji quiz controller), then the
//     screen (UIManager), then this manager; each frame the screen runs before this manager.
//     Both follow from the execution priorities (kPriority here, UIManager::kPriority there),
//     so the screen's layout is done when OnLevelStart reaches it, and a rewarded letter is
//     paid for by its own credit before the price check below puts the reveal back to 0.
//   - Without a level (no word source, or the source has none) the set-up and the
//     announcement are skipped.
//   - Start: Initialize, raise OnLevelStart(infoTosave, type), WriteHintsCost.
//   - Every frame: while "fromGame" is 2 the reveal costs 0, otherwise "cost0".
//   - OnLevelCompleted() is raised once per completed level, after its coins and before its
//     state is stored (the rating prompt counts it; this folder knows nothing of who listens).
//   - OnDataSave(infoTosave) is raised on completion, on pause and resume, on quit and when the
//     manager is destroyed; destruction also empties OnLevelStart.
//   - The state is class-wide, shared with the screen and the board operations of the same
//     scene, and reset with the engine. Main thread only.
#include <any>
#include <array>
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "letterboard/letter_board.h"
#include "picturequiz/level_info.h"
#include "picturequiz/task_records.h"

class LevelManager : public eng::Component {
    ENG_COMPONENT(LevelManager, "LevelManager")
public:
    static constexpr int kPriority = -10;
    int executionPriority() const override { return kPriority; }

    // Hint numbers.
    static constexpr int kReveal = 0, kRemove = 1, kSolve = 2, kPixel = 3, kPlank = 4, kErasure = 5;

    static std::string rightAnswer;          // spaces included
    static std::string rightAnswerNoSpaces;  // reversed for right-to-left answers
    static std::string imageText;
    static int completeLvlCoins;
    static bool isPaused;                    // true until a level's letters are up
    static BoardChars rightAnswerList;       // every character of rightAnswer; reveals consume it
    static BoardChars fullList;              // the board's letters, shuffled
    static std::array<int, 6> hintsCost;
    static LevelInfo infoTosave;
    static GameType type;
    static eng::Event<const LevelInfo&> OnDataSave;
    static eng::Event<> OnLevelCompleted;
    static eng::Event<const LevelInfo&, GameType> OnLevelStart;

    // The hint buttons whose "Image/cost" text shows the price (phone and tablet variants).
    eng::Ref<eng::Node> revealButton, bombButton, solveButton;
    eng::Ref<eng::Node> revealButton_ipad, bombButton_ipad, solveButton_ipad;
    int worldIndex = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPause(bool paused) override { SaveCurrentGameState(); }
    void onQuit() override { SaveCurrentGameState(); }
    void onDestroy() override;

    // False when there was no level to set up.
    bool Initialize();
    BoardChars CreateListOfLetters(const BoardChars& rndList);
    void SetLevelState(int hint, const std::any& data);
    void WriteHintsCost();
    void SetNewGameState();
    void SaveCurrentGameState();
    const std::array<int, 6>& GetCostValues() const { return hintsCost; }
    const LevelInfo& GetCurrentState() const { return infoTosave; }
    void WatchVideo();

    // Prices of one answer, in single precision, rounded up: index 0 reveal, 1 remove letters,
    // 2 solve; `letters` counts at least 1.
    static std::array<int, 3> LetterHintPrices(int solveTaskCost, int letters);

private:
    bool started_ = false; // a level was set up, so there is a state to save
};
