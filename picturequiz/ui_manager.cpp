/*
 * Runs a picture level from layout to win. The layout is chosen at start; OnLevelStart then
 * reaches SpawnTask, which builds the tiles and fields, and SpawnLetters shows them, replays saved
 * hints and lifts LevelManager::isPaused. From then on the frame update joins the fields into one
 * string and compares it with the answer. UseHint changes the board first and pays afterwards by
 * raising OnHintUsed. Handlers keep an eng::Ref to the screen and look it up when called, because
 * the events they sit in can outlive it.
 */
#include "picturequiz/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/util/numbers.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/cutils_prefs.h"
#include "letterboard/board_templates.h"
#include "letterboard/static_behaviors.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/level_manager.h"
#include "picturequiz/level_word_source.h"
#include "picturequiz/reveal_start.h"
#include "shell/game_state.h"

eng::Event<int, const std::any&> UIManager::OnHintUsed;
eng::Event<> UIManager::OnLevelComplete;

namespace {

// The initializer runs once at program start and registers the reset handler; the bool exists only
// to trigger it. The two events are static, so their handlers would otherwise survive an engine
// reset.
const bool kResetRegistered = [] {
    eng::onReset([] {
        UIManager::OnHintUsed.removeAll();
        UIManager::OnLevelComplete.removeAll();
    });
    return true;
}();

// A missing node, player or clip is silently ignored, so a scene may leave out any of these
// animations.
void play(const eng::Ref<eng::Node>& node, const char* clip) {
    eng::Node* n = node.get();
    auto* player = n ? n->getComponent<eng::ClipPlayer>() : nullptr;
    if (player && player->has(clip)) player->play(clip);
}

// Counts characters, not bytes, and gives 0 when there is no current word source.
int wordLength() {
    LevelWordSource* source = LevelWordSource::Current();
    return source ? int(LetterBoard::Chars(source->Word()).size()) : 0;
}

// Both sides of the answer check: spacers dropped, each character in simple upper case.
std::string comparable(const BoardChars& chars) {
    // For example, "up, down" and "UpDown" both become "UPDOWN".
    std::string out;
    for (BoardChar c : chars)
        if (!LetterBoard::IsSpacer(c)) out += LetterBoard::UpperText(c);
    return out;
}

} // namespace

void UIManager::onCreate() {
    instance = this;
    LetterBoardHost::Install(this);
    CoinWallet::Register(this, this);
    SubscribeForEvents();
}

void UIManager::SubscribeForEvents() {
    // The handlers below capture this reference instead of `this`; get() is tested at each call,
    // so a late event does nothing once the screen is gone.
    eng::Ref<UIManager> self(this);
    LevelManager::OnLevelStart.add(
        [self](const LevelInfo& data, GameType type) {
            if (UIManager* ui = self.get()) ui->SpawnTask(data, type);
        },
        self);
    // The table holds pointers to the button members and is used only during this call; each
    // action is copied into its button's event.
    struct Wire {
        const eng::Ref<eng::ui::Button>* button;
        const char* name;
        std::function<void()> action;
    };
    const Wire wires[] = {
        {&letterDeleteButton, "letterDeleteButton",
         [self] {
             if (UIManager* ui = self.get()) StaticBehaviors::ClearField(ui->letterFieldsList);
         }},
        {&letterClearButton, "letterClearButton",
         [self] {
             if (UIManager* ui = self.get()) ui->ClearAll();
         }},
        {&hintsButton, "hintsButton",
         [self] {
             if (UIManager* ui = self.get())
                 if (eng::Node* p = ui->hintsPopup.get()) p->setActive(true);
         }},
        {&menuButton, "menuButton",
         [self] {
             if (UIManager* ui = self.get())
                 if (eng::Node* p = ui->menuPopup.get()) p->setActive(true);
         }},
    };
    // A button missing from the scene is logged by name and the others are still wired.
    for (const Wire& w : wires) {
        if (eng::ui::Button* b = w.button->get())
            b->onClick.add(w.action, self);
        else
            eng::log::error(std::string("There is no reference to ") + w.name);
    }
    // This is the link that makes a hint cost something: UseHint only raises the event, and the
    // store takes the coins here.
    OnHintUsed.add(
        [](int hint, const std::any& obj) {
            if (DataManager* dm = DataManager::Instance.get()) dm->SpendCoins(hint, obj);
        },
        self);
}

void UIManager::onStart() { Layout(); }

void UIManager::onUpdate() {
    // The answer is checked before a video hint is applied, so a letter revealed by the video is
    // counted on the next frame at the earliest.
    CheckForRightAnswer();
    CheckRewardedVideoHint();
}

void UIManager::onDestroy() {
    // The routine is stopped first, since it works on this screen's tile and field lists.
    spawn_.stop();
    OnHintUsed.removeAll();
    OnLevelComplete.removeAll();
    LetterBoardHost::Uninstall(this);
    CoinWallet::Unregister(this);
}

void UIManager::Layout() {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    // Long side over short side, so orientation does not matter: 1920 by 1080 and 1080 by 1920
    // both give about 1.78. A screen without a size gives 0 and avoids the division.
    const float r = (w > 0 && h > 0) ? float(std::max(w, h)) / float(std::min(w, h)) : 0.f;
    eng::log::info("ratio is " + eng::formatG7(r));
    DataManager* store = DataManager::Instance.get();
    const bool threeRows = store && store->isThirdRowRequired;
    // The word length comes from the current LevelWordSource, which therefore has to be ready
    // before this runs.
    layout = LayoutFor(BandOf(r), wordLength(), threeRows);
    // Without a band nothing in the scene is touched, and sizeX and sizeY keep their values.
    if (layout.band == ScreenBand::None) return;
    // Whole pixels: a cell edge between pixels draws the tile's border as a seam.
    auto scaled = [this](float v) { return std::round(v * boardScale); };
    auto scaledCell = [&](eng::Vector2 c) { return eng::Vector2{scaled(c.x), scaled(c.y)}; };
    // From here on `layout` holds scaled lengths. With a boardScale of 1.5, a length of 33 becomes
    // 49.5 and is stored as 50.
    layout.answerGridUp = scaled(layout.answerGridUp);
    layout.letterGridUp = scaled(layout.letterGridUp);
    layout.answerHeight = scaled(layout.answerHeight);
    layout.letterCell = scaledCell(layout.letterCell);
    if (layout.answerCell) layout.answerCell = scaledCell(*layout.answerCell);
    if (layout.band != ScreenBand::Tablet) {
        eng::log::info("-=--==--=-=-==--");
        eng::log::info(layout.band == ScreenBand::Phone ? "iphone" : "iphone X");
        eng::log::info("-=--==--=-=-==--");
    }
    // Exactly one of the two hint panels is shown; UseHint later looks at which one is active to
    // choose the button to shake.
    if (eng::Node* ipad = Hint_iPad.get()) ipad->setActive(layout.band == ScreenBand::Tablet);
    if (eng::Node* iphone = Hint_iPhone.get()) iphone->setActive(layout.band != ScreenBand::Tablet);
    if (eng::ui::GridLayoutGroup* answers = Template_LetterField.get()) {
        eng::Node& n = answers->node();
        // The rise is added to the position the scene gave the grid, so running Layout again would
        // move it a second time.
        n.setAnchoredPosition(n.anchoredPosition() + eng::Vector2{0, layout.answerGridUp});
        n.setSizeDelta({n.sizeDelta().x, layout.answerHeight});
        // Without an answer cell in the layout, the grid keeps the cell size set in the scene.
        if (layout.answerCell) answers->cellSize = *layout.answerCell;
    }
    if (eng::ui::GridLayoutGroup* letters = Template_Letter.get()) {
        eng::Node& n = letters->node();
        n.setAnchoredPosition(n.anchoredPosition() + eng::Vector2{0, layout.letterGridUp});
        letters->cellSize = layout.letterCell;
    }
    // Has to follow the moves and sizes above, because it measures the grids where they now stand.
    KeepBoardUnderPicture(threeRows);
    sizeX = layout.letterCell.x;
    sizeY = layout.letterCell.y;
}

void UIManager::KeepBoardUnderPicture(bool threeRows) {
    constexpr float kGap = 12;
    eng::Node* card = taskImage.get();
    eng::ui::GridLayoutGroup* answers = Template_LetterField.get();
    eng::ui::GridLayoutGroup* letters = Template_Letter.get();
    if (!card || !answers || !letters) return;
    // All three are placed by their centres on the one canvas.
    eng::Node& a = answers->node();
    // Positions are centres and y grows upwards, so the lower edge is the centre minus half the
    // height.
    const float cardBottom = card->anchoredPosition().y - card->sizeDelta().y / 2;
    const float answersTop = a.anchoredPosition().y + a.sizeDelta().y / 2;
    // Moves down only by the overlap. With the card's bottom at 100 the limit is 88; an answer
    // strip whose top is at 110 moves down by 22, and one at 80 stays.
    if (answersTop > cardBottom - kGap)
        a.setAnchoredPosition(a.anchoredPosition() - eng::Vector2{0, answersTop - (cardBottom - kGap)});
    // The answers fill their strip from its top; the letters sit in the middle of theirs.
    const float answersBottom = a.anchoredPosition().y - a.sizeDelta().y / 2;
    eng::Node& l = letters->node();
    // The height of the tile block is computed from its rows, not from the node's size. Three rows
    // of 100 with a spacing of 10 make 320, so the block's top is 160 above the centre.
    const float rows = threeRows ? 3.f : 2.f;
    const float tiles = rows * letters->cellSize.y + (rows - 1) * letters->spacing.y;
    const float lettersTop = l.anchoredPosition().y + tiles / 2;
    if (lettersTop > answersBottom - kGap)
        l.setAnchoredPosition(l.anchoredPosition() - eng::Vector2{0, lettersTop - (answersBottom - kGap)});
}

void UIManager::SpawnTask(const LevelInfo& data, GameType type) {
    DataManager* store = DataManager::Instance.get();
    // With this option the fields clear themselves when tapped (see CreateLetterFields). The
    // delete button's parent is hidden, and everything under it disappears too.
    if (store && store->RemoveClearButtons) {
        if (eng::ui::Button* del = letterDeleteButton.get())
            if (eng::Node* parent = del->node().parent()) parent->setActive(false);
        if (eng::Node* fields = lettersFields.get()) fields->setSizeDelta(fields->sizeDelta() + eng::Vector2{200, 0});
    }
    StaticBehaviors::SetCoinsText();
    if (eng::Node* image = taskImage.get()) StartRevealMode(*image, type, data);
    if (eng::ui::Text* label = taskLevel.get()) label->setText(std::to_string(GameState::chosenLevel));
    if (eng::ui::GridLayoutGroup* letters = Template_Letter.get()) {
        letters->constraint = eng::ui::GridLayoutGroup::Constraint::FixedRowCount;
        // The same store flag chose the layout's row count, so the grid and the measured tile
        // block agree.
        letters->constraintCount = store && store->isThirdRowRequired ? 3 : 2;
    }
    // Has to be reset for the new level, or UseHint would refuse every hint.
    complete_ = false;
    letterList = CreateLetterList(LevelManager::fullList);
    letterFieldsList = CreateLetterFields(LevelManager::rightAnswerList);
    // A routine still running for an earlier level would otherwise replay its saved hints on the
    // new lists.
    spawn_.stop();
    spawn_ = startRoutine(SpawnLetters(letterList, data));
}

// Builds one tile per character, in the order of `arr`, and returns those that carry a Letter. The
// tiles are made visible later by SpawnLetters.
LetterList UIManager::CreateLetterList(const BoardChars& arr) {
    LetterList out;
    eng::Node* parent = lettersBoard.get();
    if (!parent) {
        eng::log::error("There is no reference to lettersBoard");
        return out;
    }
    // A template set by the scene is used as it is; the built-in tile is only the fallback, kept
    // for later calls.
    if (!letterTemplate) letterTemplate = LetterBoardTemplates::Tile();
    eng::Ref<UIManager> self(this);
    for (BoardChar c : arr) {
        eng::Node* n = eng::instantiate(letterTemplate, parent);
        Letter* tile = n ? n->getComponent<Letter>() : nullptr;
        if (!tile) {
            eng::log::warning("[UIManager] the letter template has no Letter");
            continue;
        }
        tile->character = c;
        if (tile->textField) tile->textField->setText(LetterBoard::UpperText(c));
        // The field list is read at the moment of the click, so the tiles can be wired here
        // although SpawnTask builds the fields afterwards.
        tile->Clicked.add(
            [self](Letter* t) {
                if (UIManager* ui = self.get()) StaticBehaviors::LetterClick(t, ui->letterFieldsList);
            },
            self);
        out.emplace_back(tile);
    }
    return out;
}

// Makes one slot per character of the answer but returns only the fields that take a letter. "NEW
// YORK" gives eight slots and seven fields.
LetterFieldList UIManager::CreateLetterFields(const BoardChars& arr) {
    LetterFieldList out;
    eng::Node* parent = lettersFields.get();
    if (!parent) {
        eng::log::error("There is no reference to lettersFields");
        return out;
    }
    if (!letterFieldTemplate) letterFieldTemplate = LetterBoardTemplates::Slot();
    // The limit counts spacers too, since each of them takes up a slot in the grid.
    if (arr.size() >= 15)
        if (eng::ui::GridLayoutGroup* g = Template_LetterField.get()) g->childAlignment = eng::ui::Alignment::MiddleCenter;
    DataManager* store = DataManager::Instance.get();
    const bool tapClears = store && store->RemoveClearButtons;
    eng::Ref<UIManager> self(this);
    for (BoardChar c : arr) {
        eng::Node* n = eng::instantiate(letterFieldTemplate, parent);
        if (!n) continue;
        if (LetterBoard::IsSpacer(c)) {
            // The slot stays in the grid with its image off, which leaves a visible gap between
            // words.
            if (auto* image = n->getComponent<eng::ui::Image>()) image->setEnabled(false);
            continue;
        }
        LetterField* field = n->getComponent<LetterField>();
        if (!field) continue;
        if (tapClears) {
            auto* button = n->addComponent<eng::ui::Button>();
            button->transition = eng::ui::Selectable::Transition::None;
            eng::Ref<LetterField> ref(field);
            button->onClick.add(
                [ref] {
                    if (LetterField* f = ref.get()) StaticBehaviors::Clear(f);
                },
                self);
        }
        out.emplace_back(field);
    }
    // Only the list is reversed, not the slots on screen: three fields are then listed as third,
    // second, first. The answer check joins them in list order, so the word is read from the far
    // end.
    if (store && store->rightToLeftWords) std::reverse(out.begin(), out.end());
    return out;
}

// Both parameters are taken by value because the coroutine keeps running after SpawnTask has
// returned; references could dangle at the first wait.
eng::Routine UIManager::SpawnLetters(LetterList letters, LevelInfo data) {
    for (const eng::Ref<Letter>& ref : letters) {
        // A destroyed tile means the board is going away. Leaving here also leaves isPaused as it
        // was, so this routine does not start the answer check.
        if (!ref.live()) co_return;
        ref->SetVisualsOn(true);
        ref->Play(LetterBoard::kFadeIn);
        // Fourteen tiles take about 0.84 seconds, and with the pause after the loop the saved
        // hints come at about 1.24 seconds.
        co_await eng::wait(0.06);
    }
    co_await eng::wait(0.4);
    // The hints bought earlier for this level, again and free.
    for (int i = 0; i < data.lettersOppened; ++i)
        if (!StaticBehaviors::RevealLetter(letterFieldsList, letterList, LevelManager::rightAnswerList)) break;
    // The replay calls the board operations directly instead of UseHint, so OnHintUsed is not
    // raised and no coins are taken.
    if (data.isLettersRemoved)
        StaticBehaviors::RemoveWrongLetters(letterFieldsList, letterList, LevelManager::rightAnswerList);
    // Comes last so that the answer check does not run while tiles are still appearing or hints
    // are being replayed.
    LevelManager::isPaused = false;
}

void UIManager::ClearAll() { StaticBehaviors::ClearAll(letterFieldsList); }

void UIManager::CheckForRightAnswer() {
    // An empty field list also ends the check, which covers the time before a level has been
    // built.
    if (LevelManager::isPaused || letterFieldsList.empty()) return;
    BoardChars spelled;
    for (const eng::Ref<LetterField>& ref : letterFieldsList) {
        LetterField* field = ref.get();
        // One dead field makes the joined word meaningless, so this frame's check is dropped.
        if (!field) return;
        // `matchText` wins over the text on display when it is set; a field with neither adds
        // nothing to the word.
        const std::string text = !field->matchText.empty() ? field->matchText
                                 : field->text            ? field->text->text()
                                                          : std::string();
        for (BoardChar c : LetterBoard::Chars(text)) spelled.push_back(c);
    }
    currentAnswer = comparable(spelled);
    // The test for an empty string keeps blank fields from matching an answer that is itself
    // empty.
    if (!currentAnswer.empty() && currentAnswer == comparable(LetterBoard::Chars(LevelManager::rightAnswerNoSpaces))) {
        // Set before the event goes out, so that a hint requested by one of its handlers is
        // already refused.
        complete_ = true;
        if (eng::Node* win = winPopup.get()) win->setActive(true);
        OnLevelComplete.invoke();
    }
    // The member holds the spelled word only during the check; handlers of OnLevelComplete can
    // still read it, later code finds it empty.
    currentAnswer.clear();
}

void UIManager::CheckRewardedVideoHint() {
    if (eng::Prefs::getInt("fromGame", 0) != 2) return;
    // The coins are credited first so that the balance check in UseHint already counts them. If
    // the reveal then changes nothing, they stay in the balance.
    if (DataManager* dm = DataManager::Instance.get()) dm->EarnCoins(eng::Prefs::getInt("cost0", 0));
    UseHint(LevelManager::kReveal);
    // Clearing the mark makes the reward happen once; while it stayed at 2, every frame would pay
    // again.
    eng::Prefs::setInt("fromGame", 0);
    eng::log::info("we saw video and get a letter");
}

void UIManager::UseHint(int index) {
    // The index also selects from the button arrays at the end, which have three entries.
    if (index < 0 || index > 2) return;
    // Nothing to buy: the answer is complete, or the hint would not change the board.
    const bool changes = !complete_ && (index == LevelManager::kRemove
                                            ? StaticBehaviors::HasWrongLetters(letterFieldsList, letterList,
                                                                               LevelManager::rightAnswerList)
                                            : StaticBehaviors::CanReveal(letterList, LevelManager::rightAnswerList));
    if (!changes) {
        eng::log::info("[UIManager] hint " + std::to_string(index) + " changes nothing; not sold");
        return;
    }
    // Affordability is tested before the board is touched, because the payment only follows after
    // the hint has been applied.
    if (StaticBehaviors::EnoughCoinsForHint(index)) {
        switch (index) {
            case LevelManager::kSolve:
                StaticBehaviors::SolveTask(letterFieldsList, letterList, LevelManager::rightAnswerList);
                CUtils::IncreaseStoredCount("solveUsed", 1);
                break;
            case LevelManager::kRemove:
                StaticBehaviors::RemoveWrongLetters(letterFieldsList, letterList, LevelManager::rightAnswerList);
                CUtils::IncreaseStoredCount("bombUsed", 1);
                break;
            default:
                StaticBehaviors::RevealOneLetter(letterFieldsList, letterList, LevelManager::rightAnswerList);
                CUtils::IncreaseStoredCount("revealUsed", 1);
                break;
        }
        // Raises OnHintUsed, where the store takes the price. It runs once per hint sold, and a
        // new kind of hint must pass through here to be paid for.
        HintEvent(index, {});
        if (eng::Node* p = hintsPopup.get()) p->setActive(false);
        return;
    }
    eng::log::info("not enough money for hint");
    play(Arrow, "arrow_right");
    play(money_text, "CoinsDrag");
    // Both arrays are in the order of the hint index: reveal, remove, solve.
    const eng::Ref<eng::Node>* tablet[] = {&revealIpad, &bombIpad, &solveIpad};
    const eng::Ref<eng::Node>* phone[] = {&revealIphone, &bombIphone, &solveIphone};
    // Only a panel that is really showing gets the shake, so the hidden layout's buttons are not
    // animated.
    if (eng::Node* ipad = Hint_iPad.get(); ipad && ipad->activeInHierarchy()) play(*tablet[index], "Hint_Button_Shake");
    if (eng::Node* iphone = Hint_iPhone.get(); iphone && iphone->activeInHierarchy())
        play(*phone[index], "Hint_Button_Shake");
}

// ---- LetterBoardHost ----

std::optional<bool> UIManager::SmallFonts() const {
    DataManager* store = DataManager::Instance.get();
    return store ? std::optional<bool>(store->isThirdRowRequired) : std::nullopt;
}

std::optional<int> UIManager::Coins() const {
    DataManager* store = DataManager::Instance.get();
    // No store gives no value here, whereas Balance reports 0, so a caller of this one can tell
    // "unknown" from "no coins".
    return store ? std::optional<int>(store->coins) : std::nullopt;
}

std::optional<int> UIManager::HintCost(int hint) const {
    // Tested against the actual size of the price list, so a hint without a price gives no value
    // instead of reading past the end.
    if (hint < 0 || hint >= int(LevelManager::hintsCost.size())) return std::nullopt;
    return LevelManager::hintsCost[size_t(hint)];
}

bool UIManager::SetLanguages(std::vector<std::string> names) {
    DataManager* store = DataManager::Instance.get();
    if (!store) return false;
    store->Languages = std::move(names);
    return true;
}

bool UIManager::RemoveClearButtons() const {
    DataManager* store = DataManager::Instance.get();
    return store && store->RemoveClearButtons;
}

std::optional<std::string> UIManager::RightAnswer() const { return LevelManager::rightAnswer; }

std::optional<int> UIManager::CompleteLevelCoins() const { return LevelManager::completeLvlCoins; }

int32_t UIManager::Balance() const {
    DataManager* store = DataManager::Instance.get();
    return store ? store->coins : 0;
}

void UIManager::Credit(int32_t coins) {
    DataManager* store = DataManager::Instance.get();
    // Zero and negative amounts are ignored, so this path cannot lower the balance.
    if (!store || coins <= 0) return;
    store->EarnCoins(coins);
    // Saved right after the credit, so earned coins do not depend on a later save.
    store->SaveRecord();
}
