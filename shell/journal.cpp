/*
 * Builds the journal panel in code and switches its tabs and reward badges. Each tab is two
 * separate buttons at the same place, one per look, and exactly one of the two is meant to be
 * active. Build creates the parts, hands them to the controller's fields and connects the taps;
 * from then on the controller only switches those parts on and off. BindOpenButton ties an outside
 * button to the panel and reads the stored reward count at each opening.
 */
#include "shell/journal.h"

#include <string>

#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/buttons.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "shell/back_key_hides.h"

namespace {

// An empty reference is skipped, so the tab switches also work on a journal that lacks some of its
// parts.
void setActive(const eng::Ref<eng::Node>& n, bool on) {
    if (eng::Node* p = n.get()) p->setActive(on);
}

void setNumber(const eng::Ref<eng::Node>& n, int value) {
    if (eng::Node* p = n.get())
        if (auto* t = p->getComponent<eng::ui::Text>()) t->setText(std::to_string(value));
}

} // namespace

// Sets all six parts whatever was showing before, so a repeated call changes nothing. A part added
// to one tab needs a line here and in Show_Leaderboard.
void JournalUIController::Show_Achievements() {
    setActive(ac_active_button, true);
    setActive(lb_nonActive_button, true);
    setActive(ac_nonActive_button, false);
    setActive(lb_active_button, false);
    setActive(leaderboard_ui, false);
    setActive(achievement_ui, true);
}

void JournalUIController::Show_Leaderboard() {
    setActive(ac_active_button, false);
    setActive(lb_nonActive_button, false);
    setActive(ac_nonActive_button, true);
    setActive(lb_active_button, true);
    setActive(leaderboard_ui, true);
    setActive(achievement_ui, false);
    eng::log::info("clicked");
}

void JournalUIController::RefreshNotGrabedAmount() {
    const int32_t n = eng::Prefs::getInt(kNotGrabbedKey, 0);
    if (n != 0) {
        // Each look of the achievements tab carries its own badge. Both are updated together, so
        // switching tabs needs no refresh.
        setActive(addition_active, true);
        setActive(addition__not_active, true);
        setNumber(addition_active_text, n);
        setNumber(addition_not_active_text, n);
        return;
    }
    // The labels keep their last number while hidden; the branch above rewrites them before it
    // matters again.
    setActive(addition_active, false);
    setActive(addition__not_active, false);
    eng::log::info("there is no UNGRABED achievements");
}

namespace Journal {

namespace {

using eng::Node;
using eng::Vector2;

constexpr float kTabWidth = 440;
constexpr float kTabHeight = 130;
constexpr float kTabY = 560;

// One look of a tab: selected looks are filled, unselected ones pale with dark text.
Node* tabLook(Node* panel, const std::string& name, const std::string& term, const std::string& fallback, float x,
              bool selected) {
    eng::ui::Button* b = UiBuild::TermButton(panel, name, term, fallback, {x, kTabY}, {kTabWidth, kTabHeight},
                                             selected ? Theme::kPrimary : Theme::kPanelShade);
    // The label is looked up by the child name "Label"; if the button has no such child, its text
    // style stays as TermButton made it.
    if (Node* label = b->node().find("Label"))
        if (auto* t = label->getComponent<eng::ui::Text>()) {
            t->setColor(selected ? Theme::kTextOnColour : Theme::kText);
            t->setFontSize(Theme::kFontBody);
        }
    return &b->node();
}

// The reward badge at the tab's top-right corner; returns the badge, `text` its number label.
Node* badge(Node* tab, Node*& text) {
    Node* disc = Node::createUI("Addition", tab);
    // The centre lies at (440 / 2 - 20, 130 / 2 - 10) = (200, 55). With a radius of 38 the disc
    // stands out 18 past the tab's right edge and 28 above its top.
    UiBuild::Place(disc, {kTabWidth / 2 - 20, kTabHeight / 2 - 10}, {76, 76});
    auto* img = disc->addComponent<eng::ui::Image>();
    img->setSprite(Theme::Circle());
    img->setColor(Theme::kNegative);
    // The disc takes no taps itself, so it does not block the corner of the tab it covers.
    img->raycastTarget = false;
    auto* t = UiBuild::Label(disc, "AdditionText", "0", {0, 0}, {76, 76}, Theme::kFontSmall, Theme::kTextOnColour);
    t->setFontStyle(eng::ui::FontStyle::Bold);
    // A number wider than the disc runs past its edge instead of wrapping onto a second line.
    t->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    text = &t->node();
    // Hidden until RefreshNotGrabedAmount finds a count other than 0, so the initial "0" is not
    // shown.
    disc->setActive(false);
    return disc;
}

// A tab's content: a light card with a short note until the feature behind it fills it.
Node* content(Node* panel, const std::string& name, const std::string& term, const std::string& fallback) {
    Node* card = UiBuild::Panel(panel, name, {0, -60}, {900, 1000}, Theme::kPanel);
    card->getComponent<eng::ui::Image>()->raycastTarget = false;
    auto* note = UiBuild::TermLabel(card, "Note", term, fallback, {0, 0}, {780, 600}, Theme::kFontBody, Theme::kText);
    note->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    return card;
}

} // namespace

Built Build(Node* canvas) {
    Built out;
    Node* panel = Node::createUI("Journal", canvas);
    UiBuild::Stretch(panel);
    UiBuild::AddImage(panel, Theme::kBackground); // holds every tap while the journal is open
    panel->addComponent<BackKeyHides>();
    out.panel = panel;

    auto* title = UiBuild::TermLabel(panel, "Title", "journal_title", "Journal", {0, 760}, {1000, 140},
                                     Theme::kFontTitle, Theme::kTextOnColour);
    title->setFontStyle(eng::ui::FontStyle::Bold);
    title->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);

    auto* jc = panel->addComponent<JournalUIController>();
    out.controller = jc;
    // The centres are at -230 and 230; with tabs 440 wide this leaves a gap of 20 between them.
    const float left = -(kTabWidth / 2 + 10), right = kTabWidth / 2 + 10;
    Node* acOn = tabLook(panel, "AchievementsTab", "achievements_title", "Achievements", left, true);
    Node* acOff = tabLook(panel, "AchievementsTabOff", "achievements_title", "Achievements", left, false);
    Node* lbOn = tabLook(panel, "LeaderboardTab", "leaderboard_title", "Leaderboard", right, true);
    Node* lbOff = tabLook(panel, "LeaderboardTabOff", "leaderboard_title", "Leaderboard", right, false);
    jc->ac_active_button = acOn;
    jc->ac_nonActive_button = acOff;
    jc->lb_active_button = lbOn;
    jc->lb_nonActive_button = lbOff;
    // Shared by both badge calls: each one overwrites it, so the label has to be stored before the
    // next call.
    Node* text = nullptr;
    jc->addition_active = badge(acOn, text);
    jc->addition_active_text = text;
    jc->addition__not_active = badge(acOff, text);
    jc->addition_not_active_text = text;

    // The handlers hold this reference and test it on each press, so a tap after the controller is
    // gone only plays the click.
    eng::Ref<JournalUIController> ref(jc);
    // Only the unselected looks take taps: the selected tab is already showing.
    acOff->getComponent<eng::ui::Button>()->onClick.add([ref] {
        PlayButtonClick();
        if (auto* j = ref.get()) j->Show_Achievements();
    });
    lbOff->getComponent<eng::ui::Button>()->onClick.add([ref] {
        PlayButtonClick();
        if (auto* j = ref.get()) j->Show_Leaderboard();
    });

    jc->achievement_ui = content(panel, "Achievements", "journal_no_achievements",
                                 "Your achievements will appear here.");
    jc->leaderboard_ui = content(panel, "Leaderboard", "journal_no_scores", "Scores will appear here.");
    // The journal opens on the achievements tab.
    acOff->setActive(false);
    // The three calls around here give the same state as Show_Achievements, so a change to what
    // that tab shows belongs in both places.
    lbOn->setActive(false);
    jc->leaderboard_ui->setActive(false);

    eng::ui::Button* close = UiBuild::TermButton(panel, "CloseButton", "button_close", "Close", {0, -720},
                                                 {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kSecondary);
    eng::Ref<Node> panelRef(panel);
    // Closing only switches the panel off. The selected tab is left alone, so the journal reopens
    // on the one last shown.
    close->onClick.add([panelRef] {
        PlayButtonClick();
        if (Node* p = panelRef.get()) p->setActive(false);
    });
    panel->setActive(false);
    return out;
}

// Takes both pointers out of `journal` into references, so the handler does not need that struct
// to live on. `button` must not be null.
void BindOpenButton(eng::ui::Button* button, const Built& journal) {
    eng::Ref<Node> panel(journal.panel);
    eng::Ref<JournalUIController> jc(journal.controller);
    button->onClick.add([panel, jc] {
        PlayButtonClick();
        if (Node* p = panel.get()) p->setActive(true);
        // Comes with each opening, so rewards earned or collected while the journal was closed are
        // counted.
        if (auto* j = jc.get()) j->RefreshNotGrabedAmount();
    });
}

} // namespace Journal
