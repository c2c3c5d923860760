/*
 * Builds the engagement parts of two scenes in code: settings, more games, community and
 * main-screen buttons for the word game, and dialogs plus a consent popup for the start menu. Each
 * build function creates a screen, adds it to the ScreenController's list and wires its buttons to
 * a controller component on the content node. Clicks reach screens by id and dialogs by type, both
 * resolved at the moment of the click. Handlers hold eng::Ref values rather than pointers, so each
 * checks that its target still exists.
 */
#include "engagement/engagement_scenes.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engagement/delete_preffs_dialog.h"
#include "engagement/gdpr_popup.h"
#include "engagement/more_games.h"
#include "engagement/setting_controller.h"
#include "engagement/small_dialogs.h"
#include "framework/audio.h"
#include "framework/buttons.h"
#include "framework/data_container.h"
#include "framework/dialog_controller.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "shell/information.h"
#include "shell/tutorial.h"

using eng::Node;
using eng::Vector2;

// Copies this component's templates into the manager's table, replacing whatever a slot held. The
// DialogController must already be present, as the copy is not tried again here.
void DialogSlots::onCreate() {
    DialogController* dc = DialogController::instance.get();
    if (!dc) {
        eng::log::warning("[DialogSlots] no dialog manager in the scene");
        return;
    }
    for (auto& [type, t] : slots) {
        const size_t i = size_t(type);
        // The type number is the index, so type 18 needs at least 19 entries. The table only
        // grows, and slots in between stay empty.
        if (dc->baseDialogs.size() <= i) dc->baseDialogs.resize(i + 1);
        dc->baseDialogs[i] = t;
    }
}

// Follows the audio setting by checking it on each update, so the switch is right even when the
// setting is changed elsewhere. The comparison with shown_ limits the work to real changes.
void AudioSwitchLook::onUpdate() {
    const int on = (music ? Music::IsEnabled() : Sound::IsEnabled()) ? 1 : 0;
    if (on == shown_) return;
    shown_ = on;
    if (Node* state = node().find("State"))
        if (auto* lt = state->getComponent<LocalizedText>()) {
            // Term and fallback change together before Refresh, so the caption is also right when
            // the term has no translation.
            lt->term = on ? "switch_on" : "switch_off";
            lt->fallback = on ? "On" : "Off";
            lt->Refresh();
        }
    if (auto* img = getComponent<eng::ui::Image>()) img->setColor(on ? Theme::kSecondary : Theme::kLocked);
}

namespace EngagementScenes {

namespace {

void addEngagementDialogs(const std::string& nodeName) {
    auto* slots = Node::create(nodeName)->addComponent<DialogSlots>();
    slots->slots = {{DialogType::Information, EngagementDialogs::Information()},
                    {DialogType::DeletePreffs, DeletePreffsDialog::Template()},
                    {DialogType::DeleteData, EngagementDialogs::DeleteData()},
                    {DialogType::OnlineRegistration, EngagementDialogs::Registration()}};
}

// Does nothing in a scene without a ScreenController.
void showScreen(const char* id) {
    if (ScreenController* sc = ScreenController::Instance()) sc->Show(id);
}

// The new dialog takes the place of one already open instead of waiting behind it. Without a
// dialog manager the click has no effect.
void showDialog(DialogType type) {
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

// A localised button whose caption is set to the body font size. The label is found by the name
// "Label", which the button builder must give it.
eng::ui::Button* button(Node* parent, const std::string& name, const char* term, const char* fallback, Vector2 pos,
                        Vector2 size, eng::Color colour) {
    auto* b = UiBuild::TermButton(parent, name, term, fallback, pos, size, colour);
    if (Node* label = b->node().find("Label")) label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontBody);
    return b;
}

// Puts the click sound in front of the action, so callers pass only the action. The callable is
// copied into the handler and outlives the build function; what it captures must do so too, which
// is why callers capture references by value.
template <class F>
void onClick(eng::ui::Button* b, F f) {
    b->onClick.add([f] {
        PlayButtonClick();
        f();
    });
}

// Two half buttons at x = -225 and 225 cover -440 to -10 and 10 to 440. That leaves a gap of 20
// and lines their outer edges up with a wide button of 880, so these sizes and positions have to
// change together.
constexpr Vector2 kHalf{430, 140};
constexpr Vector2 kWide{880, 140};
constexpr float kLeft = -225, kRight = 225;

// A switch: a caption over "On"/"Off".
template <class Toggle>
Toggle* audioSwitch(Node* parent, const std::string& name, const char* term, const char* fallback, float x, float y,
                    bool music) {
    auto* b = UiBuild::TermButton(parent, name, term, fallback, {x, y}, kHalf, Theme::kSecondary);
    if (Node* label = b->node().find("Label")) {
        // The sound switch carries an icon on its left, so its captions move 40 to the right and
        // its title is narrower; the music switch has none and stays centred. The title sits at 22
        // and the state at -34, one above the other.
        UiBuild::Place(label, {music ? 0.f : 40.f, 22}, {music ? 400.f : 320.f, 70});
        label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontBody);
    }
    // Starts as "On" whatever the setting is; AudioSwitchLook finds this node by the name "State"
    // and corrects it.
    auto* state = UiBuild::TermLabel(&b->node(), "State", "switch_on", "On", {music ? 0.f : 40.f, -34},
                                     {300, 56}, Theme::kFontSmall, Theme::kTextOnColour);
    state->raycastTarget = false;
    auto* toggle = b->node().addComponent<Toggle>();
    // Both states use the same shape, so the difference shows through the colour and caption that
    // AudioSwitchLook sets.
    toggle->on = Theme::RoundedRect();
    toggle->off = Theme::RoundedRect();
    b->node().addComponent<AudioSwitchLook>()->music = music;
    return toggle;
}

void buildSettings(Node* canvas, ScreenController& screens) {
    Node* screen = ScreenBuild::NewScreen(canvas, "SettingsScreen", ScreenController::SettingsScreenId);
    // A screen is added to the controller's list as well as to the canvas, because the buttons
    // open it by id through that controller.
    screens.screens.push_back(eng::Ref<Screen>(screen->getComponent<Screen>()));
    Node* content = Node::createUI("SettingsContent", screen);
    UiBuild::Stretch(content);
    auto* settings = content->addComponent<SettingController>();
    // Shared by the support and social buttons below; their handlers test it at each click.
    eng::Ref<SettingController> ref(settings);

    audioSwitch<ButtonMusicToggle>(content, "MusicButton", "music_title", "Music", kLeft, 560, true);
    auto* sound = audioSwitch<ButtonSoundToggle>(content, "SoundButton", "sound_title", "Sound", kRight, 560, false);
    Node* icon = Node::createUI("iconSound", &sound->node());
    UiBuild::Place(icon, {-150, 0}, {90, 90});
    UiBuild::AddImage(icon, Theme::kTextOnColour)->raycastTarget = false;

    // The flag of the current language; the button opens the language screen.
    auto* language = button(content, "LanguageFlagButton", "select_language_title", "Language", {kLeft, 380}, kHalf,
                            Theme::kSecondary);
    if (Node* label = language->node().find("Label")) UiBuild::Place(label, {55, 0}, {300, 120});
    Node* flag = Node::createUI("Flag", &language->node());
    UiBuild::Place(flag, {-145, 0}, {110, 74});
    auto* flagImage = UiBuild::AddImage(flag, Theme::kTextOnColour);
    flagImage->setPreserveAspect(true);
    flagImage->raycastTarget = false;
    // Hands the image to the settings controller; no sprite is set on it here.
    settings->language_icon = flagImage;
    onClick(language, [] { showScreen(ScreenController::LanguageScreenId); });

    // Rate: its captions tell whether the game can still be rated.
    auto* rate = UiBuild::Button(content, "RateButton", "", {kRight, 380}, kHalf, Theme::kPrimary);
    Node* star = Node::createUI("RateIcon", &rate->node());
    UiBuild::Place(star, {-160, 0}, {70, 70});
    auto* starImage = UiBuild::AddImage(star, Theme::kCoin);
    starImage->setSprite(Theme::Circle());
    starImage->raycastTarget = false;
    auto* canRate = UiBuild::TermLabel(&rate->node(), "TextIfCanRate", "settings_rate_us", "Rate us", {40, 0},
                                       {320, 120}, Theme::kFontBody, Theme::kTextOnColour);
    auto* rated = UiBuild::TermLabel(&rate->node(), "TextIfCanNotRate", "rating_thanks_title", "Thanks for rating!",
                                     {0, 0}, {400, 120}, Theme::kFontSmall, Theme::kTextOnColour);
    canRate->setFontStyle(eng::ui::FontStyle::Bold);
    rated->setFontStyle(eng::ui::FontStyle::Bold);
    // The two captions lie over each other on the button, so only one may be active. The "Rate us"
    // state is the starting one, and the controller gets both nodes, the star and the button to
    // switch between them.
    rated->node().setActive(false);
    settings->rateButton = &rate->node();
    settings->iconButton = star;
    settings->textIfCanRate = &canRate->node();
    settings->textIfCanNotRate = &rated->node();
    onClick(rate, [] { showScreen(ScreenController::RateScreenId); });

    onClick(button(content, "SupportButton", "settings_support", "Contact support", {kLeft, 200}, kHalf,
                   Theme::kSecondary),
            [ref] {
                if (SettingController* s = ref.get()) s->OpenSupport();
            });
    onClick(button(content, "SocialButton", "settings_social", "Follow us", {kRight, 200}, kHalf, Theme::kSecondary),
            [ref] {
                if (SettingController* s = ref.get()) s->OpenInstagram();
            });

    // The information panel's three links, and the information dialog with the rest.
    auto* info = content->addComponent<InfoScreenController>();
    eng::Ref<InfoScreenController> infoRef(info);
    // Makes a button that calls one method of the information controller, given as a member
    // pointer. The outer references are used only while building; the click handler copies infoRef
    // and op, since it runs long after this function has returned.
    auto link = [&](const char* name, const char* term, const char* fallback, Vector2 pos, Vector2 size,
                    eng::Color colour, void (InfoScreenController::*op)()) {
        onClick(button(content, name, term, fallback, pos, size, colour), [infoRef, op] {
            if (InfoScreenController* s = infoRef.get()) (s->*op)();
        });
    };
    link("PrivacyButton", "privacy_policy_title", "Privacy Policy", {kLeft, 20}, kHalf, Theme::kSecondary,
         &InfoScreenController::OpenPrivacyPolicy);
    link("TermsButton", "terms_title", "Terms of Use", {kRight, 20}, kHalf, Theme::kSecondary,
         &InfoScreenController::OpenTermsOfUse);
    // Not made with link, because it opens a dialog directly and calls no method of the
    // information controller.
    onClick(button(content, "InformationButton", "info_title", "Information", {0, -160}, kWide, Theme::kSecondary),
            [] { showDialog(DialogType::Information); });
    // Opens through the controller like the links above; the wide negative-coloured button sets it
    // apart from them.
    link("ResetButton", "settings_reset", "Reset progress", {0, -340}, kWide, Theme::kNegative,
         &InfoScreenController::OpenClearAllPreffs);
}

void buildMoreGames(Node* canvas, ScreenController& screens) {
    Node* screen = ScreenBuild::NewScreen(canvas, "MoreGamesScreen", ScreenController::MoreGamesScreenId);
    screens.screens.push_back(eng::Ref<Screen>(screen->getComponent<Screen>()));
    Node* content = Node::createUI("MoreGamesContent", screen);
    UiBuild::Stretch(content);
    auto* games = content->addComponent<MoreGamesController>();
    eng::Ref<MoreGamesController> ref(games);
    // One row of the table describes one button: node name, caption term with its fallback, the
    // controller method to call and the colour. Another game needs a new row and a matching
    // method.
    struct Game {
        const char* name;
        const char* term;
        const char* fallback;
        void (MoreGamesController::*open)();
        eng::Color colour;
    };
    const Game list[] = {
        {"Game1", "game_hexa_puzzle", "Hexa puzzle", &MoreGamesController::Open_1_title, Theme::kPrimary},
        {"Game2", "word_game_title", "Pictures & Words", &MoreGamesController::Open_2_title, Theme::kSecondary},
        {"Game3", "game_picture_quiz", "Picture quiz", &MoreGamesController::Open_3_title, Theme::kPositive},
        {"Game4", "emoji_quiz_title", "Emoji quiz", &MoreGamesController::Open_4_title, Theme::kNegative},
    };
    // The buttons go downwards in steps of 190: 520, 330, 140 and -50. The loop leaves y at -240,
    // so the developer button lands at -280, a little further apart than the rest, and moves by
    // itself when a row is added.
    float y = 520;
    for (const Game& g : list) {
        // Copied out of the row so the handler holds the method pointer itself; the table is a
        // local that is gone by the time of a click.
        auto open = g.open;
        onClick(button(content, g.name, g.term, g.fallback, {0, y}, kWide, g.colour), [ref, open] {
            if (MoreGamesController* c = ref.get()) (c->*open)();
        });
        y -= 190;
    }
    // Made without the onClick wrapper: no handler is added here, and the ButtonMoreGames
    // component is put on its node instead.
    auto* developer = UiBuild::TermButton(content, "DeveloperButton", "more_games_developer", "All our games",
                                          {0, y - 40}, kWide, Theme::kCoin);
    // The other buttons keep the caption colour of the button builder; this one, on the coin
    // colour, gets the ordinary text colour.
    if (Node* label = developer->node().find("Label")) label->getComponent<eng::ui::Text>()->setColor(Theme::kText);
    developer->node().addComponent<ButtonMoreGames>();
}

void buildCommunity(Node* canvas, ScreenController& screens) {
    Node* screen = ScreenBuild::NewScreen(canvas, "CommunityScreen", ScreenController::CommunityScreenId);
    screens.screens.push_back(eng::Ref<Screen>(screen->getComponent<Screen>()));
    // The content is a card on the screen, so the positions below count from the card's centre and
    // not from the screen's.
    Node* card = UiBuild::Panel(screen, "CommunityCard", {0, 200}, {940, 700}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "community_title", "Community", {0, 240}, {860, 110}, Theme::kFontHeading,
                       Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::TermLabel(card, "Message", "community_message", "Playing with friends online is coming soon. Stay tuned!",
                       {0, 40}, {820, 240}, Theme::kFontBody, Theme::kText)
        ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    onClick(button(card, "JoinButton", "community_join", "Join", {0, -220}, {Theme::kButtonWidth, Theme::kButtonHeight},
                   Theme::kPrimary),
            [] { showDialog(DialogType::OnlineRegistration); });
}

// A row of three small buttons under the main screen's title.
void buildMainButtons(Node* canvas) {
    // Looks the main screen up by name, so it must be on the canvas before this runs. Without it
    // none of the buttons nor the tutorial panel is built.
    Node* main = canvas->find("MainScreen");
    if (!main) return;
    Node* parent = main->find("MainContent");
    // The buttons go on the screen itself when it has no separate content node.
    if (!parent) parent = main;
    const Vector2 size{300, 110};
    // Shared shape of the row: only x and the colour differ. At 300 wide, centres of -320, 0 and
    // 320 leave gaps of 20 between the buttons.
    auto small = [&](const char* name, const char* term, const char* fallback, float x, eng::Color colour) {
        auto* b = UiBuild::TermButton(parent, name, term, fallback, {x, 190}, size, colour);
        if (Node* label = b->node().find("Label")) label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontSmall);
        return b;
    };
    // The tutorial panel is built once with the screen, and each click opens that same panel
    // through the reference.
    TutorialController* tutorial = TutorialPanel::Build(canvas);
    eng::Ref<TutorialController> tref(tutorial);
    onClick(small("HowToPlayButton", "how_to_play_title", "How to play", -320, Theme::kPositive),
            [tref] { TutorialPanel::Open(tref.get()); });
    onClick(small("MoreGamesButton", "games_title", "More games", 0, Theme::kSecondary),
            [] { showScreen(ScreenController::MoreGamesScreenId); });
    onClick(small("CommunityButton", "community_title", "Community", 320, Theme::kSecondary),
            [] { showScreen(ScreenController::CommunityScreenId); });

    // The settings pill under the shop's, in the top-left corner.
    auto* open = UiBuild::TermButton(main, "SettingsButton", "settings_title", "Settings", {0, 0}, size,
                                     Theme::kBackgroundLight);
    // Replaces the {0, 0} position given above with one measured from the corner. The extra 130 is
    // the button's own height of 110 plus 20.
    UiBuild::Pin(&open->node(), {0, 1}, {Theme::kMargin, -Theme::kMargin - 130}, size);
    if (Node* label = open->node().find("Label")) label->getComponent<eng::ui::Text>()->setFontSize(Theme::kFontSmall);
    onClick(open, [] { showScreen(ScreenController::SettingsScreenId); });
}

} // namespace

// Expects the canvas to hold the main screen already, since the last step adds buttons to it. The
// screens are registered before those buttons are made, so each id they show is in the list by the
// first click.
void AddToWordGame(Node* canvas, ScreenController& screens) {
    // The legal pages of the settings screen read their addresses from it.
    Node::create("DataContainer")->addComponent<DataContainer>();
    addEngagementDialogs("EngagementDialogs");
    buildSettings(canvas, screens);
    buildMoreGames(canvas, screens);
    buildCommunity(canvas, screens);
    buildMainButtons(canvas);
}

// The dialogs are registered in either case; a null button only leaves out the consent canvas and
// its popup.
void AddToStartMenu(StartMenu::Scene& scene, eng::ui::Button* consentButton) {
    addEngagementDialogs("EngagementDialogs");
    if (!consentButton) return;
    // Above the journal, so nothing of the menu shows over the question.
    Node* canvas = UiBuild::NewCanvas("ConsentCanvas", StartMenu::kJournalSortingOrder + 1);
    // Canvas and menu controller are held as references because the handler stays on the button
    // and may run after either is gone.
    eng::Ref<Node> canvasRef(canvas);
    eng::Ref<FirstSceneController> fsc(scene.controller);
    consentButton->onClick.add([canvasRef, fsc] {
        Node* c = canvasRef.get();
        // A popup still under the canvas makes a further click do nothing, so two never lie over
        // each other and the panel list gets no second entry for it.
        if (!c || c->find("GDPRpopup")) return;
        GDPRpopup* popup = GDPRpopup::Build(c);
        // While it shows, the back key closes it rather than asking to quit.
        if (FirstSceneController* f = fsc.get()) {
            // Entries of popups closed earlier point to nodes that no longer exist. Dropping them
            // first keeps the list from growing by one each time the popup is opened.
            std::erase_if(f->panels, [](const eng::Ref<Node>& p) { return !p.get(); });
            f->panels.push_back(eng::Ref<Node>(&popup->node()));
        }
    });
}

} // namespace EngagementScenes
