/*
 * Builds the rating flow's nodes in code: the prompt's controller, two whole scenes and one screen
 * added to a canvas the caller has made. The scene builders and AddRateBox load the interface
 * terms first, because captions and mail texts are looked up while the nodes are made. Behaviour
 * comes from components attached to those nodes, which receive their buttons and labels by plain
 * assignment here. Those assignments have to be complete before the components start, since
 * RatePopup and ReviewHandler read them in onStart.
 */
#include "engagement/rate_scenes.h"

#include "engagement/rate_box.h"
#include "engagement/rate_popup.h"
#include "engagement/review_handler.h"
#include "engagement/support_button.h"
#include "engine/ui/text.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/interface_terms.h"
#include "framework/scene_ids.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "picturequiz/data_manager_node.h"
#include "picturequiz/quiz_text.h"

namespace RateScenes {

namespace {

using eng::Node;

// The picture ignores raycasts, so it never takes a press meant for something else.
void background(Node* canvas) {
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground)->raycastTarget = false;
}

// Hands the same label back, so a caller can wrap it within the call that creates it.
eng::ui::Text* wrapped(eng::ui::Text* t) {
    t->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    return t;
}

// A coin: a gold disc with a darker rim.
Node* coin(Node* parent, const std::string& name, eng::Vector2 pos, float size) {
    Node* rim = Node::createUI(name, parent);
    UiBuild::Place(rim, pos, {size, size});
    auto* img = rim->addComponent<eng::ui::Image>();
    img->setSprite(Theme::Circle());
    img->setColor(eng::Color{0.80f, 0.52f, 0.06f, 1});
    img->raycastTarget = false;
    // The face covers 82% of the rim's size: a coin of 260 gets a face of 213.2, which leaves a
    // rim of 23.4 on each side. Both discs ignore raycasts.
    Node* face = Node::createUI("Face", rim);
    UiBuild::Place(face, {0, 0}, {size * 0.82f, size * 0.82f});
    auto* f = face->addComponent<eng::ui::Image>();
    f->setSprite(Theme::Circle());
    f->setColor(Theme::kCoin);
    f->raycastTarget = false;
    return rim;
}

} // namespace

// Overwrites the controller's settings in place. The texts are looked up at this moment, so the
// interface terms have to be loaded before the call, as AddRateBox does.
void Configure(RateBox& box) {
    box.showOnAlternateSessions = true;
    box.alternateSessionCount = 3;
    // Counted in minutes: 0.25 is the 15 s named in the header.
    box.delayAfterLaunch = 0.25f;
    box.displayOnLaunch = true;
    box.refreshCountEverySession = false;
    box.customEventCount = 5;
    box.requireInternetConnection = true;
    box.minRatingToPublish = 4;
    box.toEmail = "support@menagerie.example";
    box.subject = InterfaceTerms::Term("support_mail_subject", "Menagerie: feedback");
    box.text = InterfaceTerms::Term("support_mail_body", "Hello! Here is what I would like to tell you:");
    box.postponeButton = InterfaceTerms::Term("rate_later", "Later");
    box.postponeCooldownInMinutes = 60;
    box.optOutButton = InterfaceTerms::Term("rate_never", "Never");
    box.showAfterUpdateOnAndroid = true;
    box.rateBoxStyles = RateBoxes::RateBoxUI01;
}

RateBox* AddRateBox() {
    InterfaceTerms::EnsureLoaded();
    Node* n = Node::create(kRateBoxNodeName);
    // The node is inactive while the controller is added and filled in, so it is switched on only
    // with its settings complete. Activating it earlier could let the controller start on its
    // defaults.
    n->setActive(false);
    auto* box = n->addComponent<RateBox>();
    Configure(*box);
    n->setActive(true);
    return box;
}

void BuildRateFeedbackScene() {
    InterfaceTerms::EnsureLoaded();
    AddStandardSceneObjects<HomeController>(SceneIds::kRateFeedbackName);
    Node* canvas = UiBuild::NewCanvas("RateFeedbackCanvas");
    background(canvas);
    Node* card = UiBuild::Panel(canvas, "Card", {0, 60}, {Theme::kDialogWidth, 980}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "feedback_title", "Feedback", {0, 370}, {800, 110}, Theme::kFontHeading,
                       Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    wrapped(UiBuild::TermLabel(card, "Message", "feedback_message",
                               "We are sorry the game did not please you. Tell us what to make better: we read every "
                               "letter.",
                               {0, 160}, {800, 300}, Theme::kFontBody, Theme::kText));
    auto* support = UiBuild::TermButton(card, "SupportButton", "settings_support", "Contact support", {0, -110},
                                        {Theme::kButtonWidth + 160, Theme::kButtonHeight}, Theme::kPrimary);
    support->node().addComponent<supportButtonScipt>();
    eng::ui::Button* back = UiBuild::TermButton(card, "BackButton", "button_back", "Back", {0, -320},
                                                {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kSecondary);
    // The back button gets no click handler in this builder; it is handed over together with the
    // start scene's id, so that the button and the back key lead to the same place.
    BackKeyRoad::Create(SceneIds::kStartMenu, back);
    UiBuild::NewEventSystem();
}

void BuildThankYouScene() {
    InterfaceTerms::EnsureLoaded();
    AddStandardSceneObjects<HomeController>(SceneIds::kBadReviewName);
    // ReviewHandler credits the reward through DataManager::Instance. Without a store it logs an
    // error and the coins are not added, so the store is ensured before anything else is built.
    DataManagerNode::Ensure();
    Node* canvas = UiBuild::NewCanvas("ThankYouCanvas");
    background(canvas);
    Node* card = UiBuild::Panel(canvas, "Card", {0, 60}, {Theme::kDialogWidth, 1180}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "rating_thanks_title", "Thanks for rating!", {0, 470}, {820, 110},
                       Theme::kFontHeading, Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    wrapped(UiBuild::TermLabel(card, "Message", "review_reward_message", "Here is a gift for your rating.",
                               {0, 330}, {800, 150}, Theme::kFontBody, Theme::kText));

    // The reward: a big coin with the amount that counts down.
    Node* reward = coin(card, "Reward", {0, 110}, 260);
    // The text has to match ReviewHandler::kReward. The handler counts from that constant and
    // first writes this label after one step, so the label goes from the "50" set here to "49".
    auto* amount = UiBuild::Label(reward, "Amount", "50", {0, 0}, {240, 160}, Theme::kFontTitle, Theme::kText);
    amount->setFontStyle(eng::ui::FontStyle::Bold);

    // The balance: a small coin and the quiz's balance, which counts up.
    Node* balanceRow = Node::createUI("Balance", card);
    UiBuild::Place(balanceRow, {0, -120}, {520, 120});
    coin(balanceRow, "Coin", {-120, 0}, 90);
    Node* balanceLabel = Node::createUI("Ballance", balanceRow);
    UiBuild::Place(balanceLabel, {70, 0}, {260, 110});
    // The "0" is a placeholder until the balance is written into the label. ReviewHandler reads
    // the text once as a whole number and counts on from it, so the label must hold digits only.
    auto* balance =
        UiBuild::AddText(balanceLabel, "0", Theme::kFontHeading, Theme::kText, eng::ui::TextAnchor::MiddleLeft);
    balance->setFontStyle(eng::ui::FontStyle::Bold);
    // The tag and the HintText component mark this label as one that shows the quiz's balance;
    // ReviewHandler's later priority lets it read the label after it has been filled.
    balanceLabel->setTag(HintText::kCoinTextTag);
    balanceLabel->addComponent<HintText>();

    eng::ui::Button* grab = UiBuild::TermButton(card, "GrabButton", "button_collect", "Collect", {0, -380},
                                                {Theme::kButtonWidth + 120, Theme::kButtonHeight}, Theme::kPositive);
    Node* handlerNode = Node::create("ReviewHandler");
    auto* handler = handlerNode->addComponent<ReviewHandler>();
    handler->GrabButton = eng::Ref<Node>(&grab->node());
    // The caption is found by its child name "Label". If there is no such child, the reference
    // stays empty and the handler skips the caption change, while the count and the credit still
    // run.
    if (Node* label = grab->node().find("Label")) handler->GrabButtonText = label->getComponent<eng::ui::Text>();
    handler->scoreAmountText = amount;
    handler->myBallance = balance;
    // With a goal of 0 and a start of 50 the count takes 50 frames; a balance label of 120 ends at
    // 170.
    handler->scoreToreach = 0;
    const eng::Ref<ReviewHandler> ref(handler);
    // The same button serves both presses: GrabCoins decides from its own state whether to start
    // the count or leave the scene.
    grab->onClick.add([ref] {
        if (ReviewHandler* h = ref.get()) h->GrabCoins();
    });
    UiBuild::NewEventSystem();
}

void AddRateScreen(Node* canvas, ScreenController& screens) {
    Node* screen = ScreenBuild::NewScreen(canvas, "RateScreen", ScreenController::RateScreenId);
    Node* content = Node::createUI("RateContent", screen);
    UiBuild::Stretch(content);
    UiBuild::AddImage(content, Theme::kBackground);

    Node* card = UiBuild::Panel(content, "RateCard", {0, 200}, {Theme::kDialogWidth, 820}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "rate_game_title", "Rate the game", {0, 300}, {820, 110}, Theme::kFontHeading,
                       Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    wrapped(UiBuild::TermLabel(card, "Message", "rate_box_message", "Please rate us. Your support helps us a lot!",
                               {0, 140}, {800, 180}, Theme::kFontBody, Theme::kText));
    // The popup sits on the card, not on the screen, because its removal destroys the node it is
    // on. The card goes with its three answers, while the buttons under the content node stay
    // usable.
    auto* popup = card->addComponent<RatePopup>();
    // RatePopup connects these three references in its onStart; one still empty at that time would
    // get no click handler.
    popup->rate = UiBuild::TermButton(card, "RateButton", "rate_now", "Rate", {0, -60}, {Theme::kButtonWidth + 120, 140},
                                      Theme::kPositive);
    // The two lower buttons are 380 wide with positions 400 apart, which leaves a gap of 20
    // between them.
    popup->later = UiBuild::TermButton(card, "LaterButton", "rate_later", "Later", {-200, -250}, {380, 130},
                                       Theme::kSecondary);
    popup->never = UiBuild::TermButton(card, "NeverButton", "rate_never", "Never", {200, -250}, {380, 130},
                                       Theme::kLocked);

    // The store page at once, whatever became of the card.
    auto* rateUs = UiBuild::TermButton(content, "RateUsButton", "settings_rate_us", "Rate us", {0, -420},
                                       {Theme::kButtonWidth + 120, Theme::kButtonHeight}, Theme::kPrimary);
    rateUs->node().addComponent<ButtonRate>();
    auto* back = UiBuild::TermButton(content, "RateBackButton", "button_back", "Back", {0, -620},
                                     {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kSecondary);
    // The controller is looked up at click time instead of capturing the `screens` parameter, so
    // the handler holds no reference to it.
    back->onClick.add([] {
        if (ScreenController* sc = ScreenController::Instance()) sc->Back();
    });
    // Registers the screen with the controller once its content is complete.
    screens.screens.push_back(eng::Ref<Screen>(screen->getComponent<Screen>()));
}

} // namespace RateScenes
