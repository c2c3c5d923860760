#pragma once
// The screen of a picture level: the picture with its reveal mode, the answer fields, the letter
// board, the hint panel, the pause button and the win panel. It lays the board out for the
// screen's band when it starts, builds the tiles and fields when the level manager announces the
// level, replays the saved hints, sells hints, checks the spelled answer every frame, turns an
// earned video into a free letter and announces completion. The tile and field mechanics are the
// shared board operations (StaticBehaviors).
//
// Order and rules:
//   - Creation: publishes `instance`, becomes the board's host and the running game's coin
//     wallet, and subscribes: SpawnTask to LevelManager::OnLevelStart, the delete and clear
//     buttons, the hints and menu buttons, and the store's SpendCoins to OnHintUsed.
//   - Start: the layout (board_layout.h). It starts after the word source and before the level
//     manager, and runs before the level manager every frame (kPriority; see level_manager.h).
//   - Every frame: CheckForRightAnswer, then CheckRewardedVideoHint.
//   - A hint is paid for (OnHintUsed) only when the balance covers it and it changes the board:
//     a reveal with no letter left to place, a removal with no wrong tile left, or any hint once
//     the answer is complete costs nothing and does nothing.
//   - The answer check removes space, comma and slash and compares both sides in upper case
//     by the simple case map; it is off while LevelManager::isPaused.
//   - Destruction empties OnHintUsed and OnLevelComplete and leaves the host and wallet seats.
//   - Main thread only.
#include <any>
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/coin_wallet.h"
#include "letterboard/board_host.h"
#include "letterboard/letter_board.h"
#include "picturequiz/board_layout.h"
#include "picturequiz/level_info.h"
#include "picturequiz/task_records.h"

class UIManager : public eng::Component, public LetterBoardHost, public CoinWallet {
    ENG_COMPONENT(UIManager, "UIManager")
public:
    static constexpr int kPriority = -20;
    int executionPriority() const override { return kPriority; }

    static inline eng::Ref<UIManager> instance;
    // The level's colour; no code assigns it, so it stays transparent black (the planks' puff
    // takes it as its start colour).
    static inline eng::Color levelColor{0, 0, 0, 0};
    static eng::Event<int, const std::any&> OnHintUsed;
    static eng::Event<> OnLevelComplete;

    // ---- scene references ----
    eng::Ref<eng::Node> taskImage;
    eng::Ref<eng::ui::Text> taskLevel;
    eng::Template letterTemplate, letterFieldTemplate;
    eng::Ref<eng::Node> lettersBoard, lettersFields;
    eng::Ref<eng::ui::GridLayoutGroup> Template_Letter, Template_LetterField;
    eng::Ref<eng::ui::Button> letterDeleteButton, letterClearButton, menuButton, hintsButton;
    eng::Ref<eng::Node> hintsPopup, menuPopup, winPopup, Hint_iPad, Hint_iPhone;
    eng::Ref<eng::Node> Arrow, money_text;
    eng::Ref<eng::Node> revealIphone, bombIphone, solveIphone, revealIpad, bombIpad, solveIpad;

    // The board's numbers (board_layout.h) are for a smaller design area than some scenes';
    // a scene multiplies every length of them by this.
    float boardScale = 1;

    // ---- state ----
    LetterList letterList;
    LetterFieldList letterFieldsList;
    std::string currentAnswer;
    float sizeX = 0, sizeY = 0;
    BoardLayout layout; // what the start chose

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void Layout();
    // After the band's rise: the answers stay under the picture card and the letters under the
    // answers, moved down only as far as that needs (a tablet's rise is made for a shorter card).
    void KeepBoardUnderPicture(bool threeRows);
    void SpawnTask(const LevelInfo& data, GameType type);
    void UseHint(int index);
    static void HintEvent(int hint, const std::any& obj) { OnHintUsed.invoke(hint, obj); }
    void ClearAll();
    LetterList CreateLetterList(const BoardChars& arr);
    LetterFieldList CreateLetterFields(const BoardChars& arr);
    eng::Routine SpawnLetters(LetterList letters, LevelInfo data);
    void CheckForRightAnswer();
    void CheckRewardedVideoHint();

    // ---- LetterBoardHost ----
    std::optional<bool> SmallFonts() const override;
    std::optional<int> Coins() const override;
    std::optional<int> HintCost(int hint) const override;
    bool SetLanguages(std::vector<std::string> names) override;
    bool RemoveClearButtons() const override;
    void ClearBoard() override { ClearAll(); }
    std::optional<std::string> RightAnswer() const override;
    std::optional<int> CompleteLevelCoins() const override;

    // ---- CoinWallet: the picture quiz's balance, credited and saved ----
    int32_t Balance() const override;
    void Credit(int32_t coins) override;

private:
    void SubscribeForEvents();
    bool complete_ = false;
    eng::RoutineHandle spawn_;
};
