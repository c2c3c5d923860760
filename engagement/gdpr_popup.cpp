/*
 * Builds the consent popup in code and runs it until it is dismissed. Build creates the nodes and
 * stores the buttons in the component's fields; onStart later reads those fields to hook up the
 * back button, while the tinting of yes and no is wired in Build itself. The back button and the
 * back key both end in Remove.
 */
#include "engagement/gdpr_popup.h"

#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

void GDPRpopup::onStart() {
    if (eng::ui::Button* b = yes.get()) b->onClick.add([] {});
    if (eng::ui::Button* b = no.get()) b->onClick.add([] {});
    if (eng::ui::Button* b = back.get()) {
        // The listener holds a Ref rather than a bare pointer, so a click that arrives after the
        // popup is gone finds null and does nothing.
        eng::Ref<GDPRpopup> self(this);
        b->onClick.add([self] {
            if (GDPRpopup* p = self.get()) p->Remove();
        });
    }
}

void GDPRpopup::onUpdate() {
    if (eng::Input::getKeyDown(eng::Key::Back)) Remove();
}

void GDPRpopup::Remove() {
    // A key press and a tap on the back button can both get here before the node is gone; the flag
    // lets the first one through, so the popup is destroyed once and the sound plays once.
    if (removed_) return;
    removed_ = true;
    eng::destroy(&node());
    // The sound belongs to the music manager and not to the popup's node, and nothing after the
    // destroy call touches the popup's own members. Without a manager the popup closes silently.
    if (MusicManager* m = MusicManager::Instance()) m->PlaySound("blup");
}

void GDPRpopup::ChangeColor(eng::ui::Button* b) {
    if (!b) return;
    auto* img = b->node().getComponent<eng::ui::Image>();
    if (!img) return;
    eng::Color c = img->color();
    // The exact comparison works because 0.5 has an exact float form: white goes to (1, 0.5, 0.5,
    // 1) on the first tap and back to exactly 1 on the second, so the toggle doesn't drift.
    const bool white = c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
    if (white) c = eng::Color{c.r, c.g - 0.5f, c.b - 0.5f, c.a};
    else c = eng::Color{c.r, c.g + 0.5f, c.b + 0.5f, c.a};
    img->setColor(c);
}

GDPRpopup* GDPRpopup::Build(eng::Node* parent) {
    using eng::Node;
    Node* root = Node::createUI("GDPRpopup", parent);
    UiBuild::Stretch(root);
    UiBuild::AddImage(root, Theme::kDim); // holds every tap while it shows
    auto* popup = root->addComponent<GDPRpopup>();
    Node* card = UiBuild::Panel(root, "Card", {0, 0}, {Theme::kDialogWidth + 60, 1180}, Theme::kPanel);
    UiBuild::TermLabel(card, "Title", "consent_title", "Your privacy", {0, 470}, {860, 110}, Theme::kFontHeading,
                       Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    auto* text = UiBuild::TermLabel(card, "Consent", "consent_message",
                                    "Our ads may use data from this device to show ads that suit you better.",
                                    {0, 250}, {840, 300}, Theme::kFontBody, Theme::kText);
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    popup->consent = &text->node();
    // The choice buttons start white, so ChangeColor marks them by tinting.
    auto choice = [&](const char* name, const char* term, const char* fallback, eng::Vector2 pos) {
        auto* b = UiBuild::TermButton(card, name, term, fallback, pos, {380, Theme::kButtonHeight}, eng::Color{1, 1, 1, 1});
        // The button behind this label is white, so the label takes the same colour as the text on
        // the card.
        if (Node* label = b->node().find("Label")) label->getComponent<eng::ui::Text>()->setColor(Theme::kText);
        eng::Ref<GDPRpopup> ref(popup);
        eng::ui::Button* raw = b;
        eng::Ref<eng::ui::Button> bref(raw);
        b->onClick.add([ref, bref] {
            if (GDPRpopup* p = ref.get()) p->ChangeColor(bref.get());
        });
        return b;
    };
    // These fields have to be filled before onStart runs, since it skips any button whose
    // reference is null.
    popup->ads = UiBuild::TermButton(card, "AdsButton", "consent_ads", "About our ads", {0, 20},
                                     {780, Theme::kButtonHeight - 20}, Theme::kSecondary);
    popup->yes = choice("YesButton", "button_yes", "Yes", {-210, -170});
    popup->no = choice("NoButton", "button_no", "No", {210, -170});
    popup->back = UiBuild::TermButton(card, "BackButton", "button_back", "Back", {0, -420},
                                      {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    return popup;
}
