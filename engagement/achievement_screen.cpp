/*
 * Builds the journal's achievements tab: a done count and a coin balance above a scrolling list of
 * rows. AddToJournal creates the fixed parts and calls row for each achievement number; row makes
 * the title and the progress, reward and collected parts and hands them to an AchievementRow,
 * whose Refresh picks the part to show from the stored flags. A click on a collect button pays
 * through GrabMoneyHandler, then stores the collected flag and swaps the button for a label. Rows
 * read the flags again whenever they are enabled.
 */
#include "engagement/achievement_screen.h"

#include <algorithm>
#include <string>

#include "engagement/ac_screen_controller.h"
#include "engagement/achievement_list.h"
#include "engine/storage/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/buttons.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/grab_money_handler.h"

namespace {

using eng::Node;
using eng::Vector2;

// Shows the picture quiz's balance each time it appears.
class QuizBalanceText : public eng::Component {
    // The balance is read only on enable, so this component does not follow a change made while
    // the label stays visible.
    ENG_COMPONENT(QuizBalanceText, "QuizBalanceText")
public:
    void onEnable() override {
        auto* t = getComponent<eng::ui::Text>();
        DataManager* store = DataManager::Instance.get();
        if (t && store) t->setText(std::to_string(store->GetCoinsCount()));
    }
};

constexpr float kRowWidth = 840;
constexpr float kRowHeight = 100;
constexpr float kRowGap = 12;
constexpr float kStateX = 270; // centre of a row's state area
constexpr float kStateWidth = 250;

// Progress and collected texts share this one rectangle, and the reward item is placed over it
// too, so they would overlap if Refresh left more than one active.
eng::ui::Text* stateLabel(Node* row, const std::string& name, const std::string& text, eng::Color colour) {
    auto* t = UiBuild::Label(row, name, text, {kStateX, 0}, {kStateWidth, kRowHeight}, Theme::kFontSmall, colour);
    t->setFontStyle(eng::ui::FontStyle::Bold);
    return t;
}

eng::ui::Text* collectedLabel(Node* parent) {
    eng::ui::Text* t = stateLabel(parent, "Collected", "", Theme::kPositive);
    LocalizedText::Attach(t->node(), "achievement_collected", "Collected");
    return t;
}

// One achievement's row; its state follows the stored flags each time the journal shows it.
class AchievementRow : public eng::Component {
    ENG_COMPONENT(AchievementRow, "AchievementRow")
public:
    int n = 0;
    eng::Ref<eng::ui::Text> progress;
    eng::Ref<Node> reward, collected;
    eng::Ref<GrabMoneyHandler> grab;

    void onEnable() override { Refresh(); }

    void Refresh() {
        const AchievementList::Entry& e = AchievementList::Entries()[size_t(n - 1)];
        const bool reached = AchievementList::Reached(n);
        // A collected flag counts only together with the reached flag; alone it leaves the row
        // showing progress.
        const bool done = reached && AchievementList::Collected(n);
        // A reward grabbed in this visit stays up while its labels count.
        const bool grabbedHere = grab.get() && grab->rewardGrabed;
        if (eng::ui::Text* p = progress.get()) {
            p->node().setActive(!reached);
            // The mode's total keeps growing past the target, so it is capped: for a target of 5,
            // a total of 2 reads "2/5" and a total of 7 reads "5/5".
            p->setText(std::to_string(std::min(AchievementList::Total(e.milestone), e.target)) + "/" +
                       std::to_string(e.target));
        }
        // Together with the lines around it this leaves one part active: progress before the
        // target is reached, the reward once it is, and the collected label after collection.
        // While the handler's rewardGrabed is set, the reward item stays instead of that label.
        if (Node* r = reward.get()) r->setActive(reached && (!done || grabbedHere));
        if (Node* c = collected.get()) c->setActive(done && !grabbedHere);
    }
};

// The reward of a reached achievement: its amount and the collect button, on a grab item.
Node* rewardItem(Node* row, AchievementRow* state) {
    // The row's number must be set before this function runs, since the click callback keeps this
    // copy to decide which achievement to mark as collected.
    const int n = state->n;
    Node* item = Node::createUI("Reward", row);
    UiBuild::Place(item, {kStateX, 0}, {kStateWidth, kRowHeight});
    auto* grab = item->addComponent<GrabMoneyHandler>();
    auto* amount = UiBuild::Label(item, "Amount", std::to_string(AchievementList::kRewardCoins), {-80, 0}, {90, 80},
                                  Theme::kFontBody, Theme::kText);
    amount->setFontStyle(eng::ui::FontStyle::Bold);
    eng::ui::Button* button = UiBuild::TermButton(item, "CollectButton", "button_collect", "Collect", {50, 0},
                                                  {160, 80}, Theme::kPositive);
    if (Node* label = button->node().find("Label"))
        if (auto* t = label->getComponent<eng::ui::Text>()) t->setFontSize(Theme::kFontSmall);
    grab->GrabButton = &button->node();
    grab->scoreAmountText = amount;
    grab->scoreToreach = 0;
    state->grab = grab;

    eng::ui::Text* done = collectedLabel(item);
    // The label takes the button's exact place and size, because a successful click hides one and
    // shows the other.
    UiBuild::Place(&done->node(), {50, 0}, {160, 80});
    done->node().setActive(false);

    // The callback can run long after this function returns, so it holds references and checks
    // each for null before use.
    eng::Ref<GrabMoneyHandler> grabRef(grab);
    eng::Ref<Node> buttonRef(&button->node()), doneRef(&done->node());
    button->onClick.add([grabRef, buttonRef, doneRef, n] {
        GrabMoneyHandler* g = grabRef.get();
        // Two checks stop a second payment: rewardGrabed covers this handler, and the stored flag
        // covers a reward collected earlier.
        if (!g || g->rewardGrabed || AchievementList::Collected(n)) return;
        PlayButtonClick();
        g->GrabMoney();
        if (!g->rewardGrabed) return; // the labels held no numbers: nothing was paid
        // The flag is stored only after the grab has succeeded, so a failed one leaves the reward
        // there to collect. Saving follows at once rather than waiting for a later save.
        AchievementList::MarkCollected(n);
        eng::Prefs::save();
        if (Node* b = buttonRef.get()) b->setActive(false);
        if (Node* d = doneRef.get()) d->setActive(true);
        if (JournalUIController* j = JournalUIController::instance.get()) j->RefreshNotGrabedAmount();
    });
    return item;
}

Node* row(Node* list, int n) {
    const AchievementList::Entry& e = AchievementList::Entries()[size_t(n - 1)];
    Node* r = Node::createUI("Achievement" + std::to_string(n), list);
    // Rows hang from the top centre of the list, 112 units apart (100 high plus a gap of 12): row
    // 1 sits at 0 and row 3 at -224.
    UiBuild::Pin(r, {0.5f, 1}, {0, -(n - 1) * (kRowHeight + kRowGap)}, {kRowWidth, kRowHeight});
    UiBuild::AddPanel(r, Theme::kPanelShade)->raycastTarget = false;

    const AchievementList::Title title = AchievementList::TitleOf(e.milestone);
    auto* t = UiBuild::Label(r, "Title", "", {-150, 0}, {500, kRowHeight}, Theme::kFontSmall, Theme::kText);
    t->setAlignment(eng::ui::TextAnchor::MiddleLeft);
    t->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    LocalizedText* lt = LocalizedText::Attach(t->node(), title.term, title.fallback);
    // The argument is set after Attach, so the Refresh below is needed to put it into the text; a
    // target of 5 gives "Solve word levels: 5" in English.
    lt->argument = std::to_string(e.target);
    lt->Refresh();

    auto* state = r->addComponent<AchievementRow>();
    state->n = n;
    state->progress = stateLabel(r, "Progress", "", Theme::kLocked);
    state->reward = rewardItem(r, state);
    state->collected = &collectedLabel(r)->node();
    // Refresh needs the number and the part references assigned above to choose what the row
    // shows.
    state->Refresh();
    return r;
}

// A vertical list of the rows that scrolls inside `parent`'s lower part.
Node* list(Node* parent) {
    Node* scroll = Node::createUI("Scroll", parent);
    UiBuild::Place(scroll, {0, -70}, {kRowWidth, 820});
    eng::ui::ScrollView* view = UiBuild::VerticalScroll(scroll, AchievementScreen::kListName);
    view->movementType = eng::ui::ScrollView::MovementType::Clamped;
    Node* content = view->content();
    // The height comes from the same constants as the row positions: 24 rows of 112 units make
    // 2688, against a visible 820. A change to the spacing in row must be made here as well, or
    // the last rows could end up out of reach.
    content->setSizeDelta({0, AchievementList::kCount * (kRowHeight + kRowGap)});
    return content;
}

} // namespace

namespace AchievementScreen {

Node* AddToJournal(const Journal::Built& journal) {
    // Without a controller or its achievement card, nothing is built and the caller gets null.
    Node* card = journal.controller ? journal.controller->achievement_ui.get() : nullptr;
    if (!card) return nullptr;
    if (Node* note = card->find("Note")) note->setActive(false);

    Node* screen = Node::createUI(kScreenName, card);
    UiBuild::Stretch(screen);
    auto* ac = screen->addComponent<AcScreenController>();
    auto* count = UiBuild::Label(screen, "DoneCount", "0/25", {-250, 420}, {360, 110}, Theme::kFontHeading,
                                 Theme::kText);
    count->setFontStyle(eng::ui::FontStyle::Bold);
    // The "0/25" above is only a starting text; the controller needs this node to write the real
    // count.
    ac->done_achievement_text = &count->node();

    Node* coin = Node::createUI("Coin", screen);
    UiBuild::Place(coin, {150, 420}, {70, 70});
    auto* disc = coin->addComponent<eng::ui::Image>();
    disc->setSprite(Theme::Circle());
    disc->setColor(Theme::kCoin);
    disc->raycastTarget = false;
    auto* balance = UiBuild::Label(screen, GrabMoneyHandler::kBalanceName, "0", {290, 420}, {200, 110},
                                   Theme::kFontHeading, Theme::kText);
    balance->setFontStyle(eng::ui::FontStyle::Bold);
    balance->setAlignment(eng::ui::TextAnchor::MiddleLeft);
    balance->node().addComponent<QuizBalanceText>();

    Node* rows = list(screen);
    // Numbers start at 1 to match the stored keys; row subtracts 1 for the table entry and the
    // position.
    for (int n = 1; n <= AchievementList::kCount; ++n) row(rows, n);
    return screen;
}

} // namespace AchievementScreen
