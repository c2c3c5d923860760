/*
 * Describes the tile, gallery and language button that the menu's lists are made from. Each
 * function returns a template whose builder fills the root node it is handed. The gallery's
 * builder stores its parts in the Gallery component, while the tile and the language button carry
 * no such component, so their parts can be told apart only by node name. Texts and pictures start
 * empty, to be filled by whoever uses the template.
 */
#include "picturequiz/menu_templates.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "framework/interface_terms.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "picturequiz/gallery.h"

namespace PictureQuizTemplates {

namespace {

using eng::Node;
using eng::Vector2;

// An image without a sprite yet. It keeps the proportions of whatever picture it gets inside the
// given size, and lets taps through to the graphic behind it.
eng::ui::Image* picture(Node* parent, const char* name, Vector2 pos, Vector2 size) {
    Node* n = Node::createUI(name, parent);
    UiBuild::Place(n, pos, size);
    auto* img = n->addComponent<eng::ui::Image>();
    img->setPreserveAspect(true);
    img->raycastTarget = false;
    return img;
}

// A round arrow button: a filled disc with a chevron drawn from two bars.
eng::ui::Button* arrow(Node* parent, const char* name, Vector2 pos, bool right) {
    Node* n = Node::createUI(name, parent);
    UiBuild::Place(n, pos, {130, 130});
    auto* disc = n->addComponent<eng::ui::Image>();
    disc->setSprite(Theme::Circle());
    disc->setColor(Theme::kSecondary);
    auto* b = n->addComponent<eng::ui::Button>();
    // The disc is the part that takes the tap, which is why the bars drawn over it have their
    // raycast switched off.
    b->setTargetGraphic(disc);
    // Mirrors the chevron. For the right arrow the upper bar turns by -45 degrees and the lower by
    // 45, so they meet at the right; for the left arrow both the angles and the 6-unit shift
    // change sign.
    const float side = right ? 1.f : -1.f;
    for (int k = 0; k < 2; ++k) {
        Node* bar = Node::createUI(k == 0 ? "Upper" : "Lower", n);
        UiBuild::Place(bar, {side * 6, k == 0 ? 16.f : -16.f}, {56, 16});
        bar->setLocalEulerAngles({0, 0, k == 0 ? -side * 45.f : side * 45.f});
        UiBuild::AddImage(bar, Theme::kTextOnColour)->raycastTarget = false;
    }
    return b;
}

} // namespace

// A set's tile: picture on the left, name and progress bar on the right. The whole card is the
// button, so every part on top of it has to let taps through.
eng::Template DirectoryTile() {
    return eng::Template("DirectoryTile", [](Node& root) {
        root.makeUIRect();
        root.setSizeDelta({kTileWidth, kTileHeight});
        auto* card = UiBuild::AddPanel(&root, Theme::kPanel);
        auto* b = root.addComponent<eng::ui::Button>();
        b->setTargetGraphic(card);

        // The centre lies 150 units in from the tile's left edge, so the 236-unit frame starts 32
        // units from that edge. The 220-unit picture on the same centre leaves a border of 8 units
        // around it.
        Node* frame = UiBuild::Panel(&root, "Frame", {-kTileWidth / 2 + 150, 0}, {236, 236}, Theme::kPanelShade);
        frame->getComponent<eng::ui::Image>()->raycastTarget = false;
        picture(&root, "Image", {-kTileWidth / 2 + 150, 0}, {220, 220});

        const float textX = 150; // centre of the area right of the picture
        auto* name = UiBuild::Label(&root, "Text1", "", {textX, 40}, {560, 100}, Theme::kFontHeading, Theme::kText);
        name->setFontStyle(eng::ui::FontStyle::Bold);
        name->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        name->raycastTarget = false;

        Node* bar = UiBuild::Panel(&root, "Bar", {textX, -60}, {520, 44}, Theme::kPanelShade);
        bar->getComponent<eng::ui::Image>()->raycastTarget = false;
        // Clips the fill to the bar; the fill's position relies on this.
        bar->addComponent<eng::ui::RectMask>();
        Node* fill = Node::createUI("ProgressBar", bar);
        // The fill is as wide as the bar and starts one full width to the left, so the mask hides
        // all of it and the bar reads empty. Moving it right shows progress: at x = -390 a quarter
        // shows (130 of 520 units), at 0 the bar is full.
        UiBuild::Place(fill, {-520, 0}, {520, 44});
        UiBuild::AddImage(fill, Theme::kPositive)->raycastTarget = false;
    });
}

// The full-screen view of one picture with its answer, number and reward. Each part is stored in
// the Gallery component as it is made, so a new part needs a field there as well.
eng::Template GalleryPanel() {
    return eng::Template("Gallery", [](Node& root) {
        root.makeUIRect();
        UiBuild::Stretch(&root);
        UiBuild::AddImage(&root, Theme::kBackground); // holds every tap under the gallery
        auto* g = root.addComponent<Gallery>();

        auto* title = UiBuild::Label(&root, "Directory", "", {0, 760}, {1000, 140}, Theme::kFontTitle, Theme::kTextOnColour);
        title->setFontStyle(eng::ui::FontStyle::Bold);
        title->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        g->directory = title;

        Node* card = UiBuild::Panel(&root, "Card", {0, 90}, {940, 1060}, Theme::kPanel);
        card->getComponent<eng::ui::Image>()->raycastTarget = false;
        g->image = picture(card, "Picture", {0, 90}, {760, 760});

        // The answer stays in one line: a long word runs past the 860 units rather than wrapping
        // under the picture.
        auto* answer = UiBuild::Label(card, "Task", "", {0, -380}, {860, 120}, Theme::kFontTitle, Theme::kText);
        answer->setFontStyle(eng::ui::FontStyle::Bold);
        answer->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        g->task = answer;

        // The number in a disc at the card's top left, the reward beside a coin at its top right.
        Node* badge = Node::createUI("NumberBadge", card);
        // The card's half size is 470 by 530, so the 120-unit badge ends 30 units from both its
        // left and its top edge.
        UiBuild::Place(badge, {-380, 440}, {120, 120});
        auto* disc = badge->addComponent<eng::ui::Image>();
        disc->setSprite(Theme::Circle());
        disc->setColor(Theme::kSecondary);
        disc->raycastTarget = false;
        auto* number = UiBuild::Label(badge, "Number", "", {0, 0}, {110, 110}, Theme::kFontBody, Theme::kTextOnColour);
        number->setFontStyle(eng::ui::FontStyle::Bold);
        number->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        g->number = number;

        Node* coin = Node::createUI("Coin", card);
        // The coin spans x = 210 to 290 and the reward's box 295 to 445, which leaves 5 units
        // between them and 25 to the card's right edge.
        UiBuild::Place(coin, {250, 440}, {80, 80});
        auto* coinImg = coin->addComponent<eng::ui::Image>();
        coinImg->setSprite(Theme::Circle());
        coinImg->setColor(Theme::kCoin);
        coinImg->raycastTarget = false;
        auto* reward = UiBuild::Label(card, "Reward", "", {370, 440}, {150, 90}, Theme::kFontHeading, Theme::kText);
        reward->setFontStyle(eng::ui::FontStyle::Bold);
        reward->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        g->reward = reward;

        // The arrows sit below the card on the root. The card ends at y = 90 - 530 = -440 and the
        // 130-unit discs start at -555.
        g->arrowLeft = arrow(&root, "ArrowLeft", {-330, -620}, false);
        g->arrowRight = arrow(&root, "ArrowRight", {330, -620}, true);
        // Above the banner strip at the bottom of the screen.
        g->back = UiBuild::TermButton(&root, "BackButton", "button_back", "Back", {0, -720},
                                      {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    });
}

// One entry of the language list, with the card as the tap target.
eng::Template LanguageButton() {
    return eng::Template("LanguageButton", [](Node& root) {
        root.makeUIRect();
        root.setSizeDelta({380, 120});
        auto* card = UiBuild::AddPanel(&root, Theme::kPanel);
        auto* b = root.addComponent<eng::ui::Button>();
        b->setTargetGraphic(card);
        // A flag over the whole button would hide its name, so it has a place of its own.
        picture(&root, "Flag", {-120, 0}, {110, 80});
        // The flag ends at x = -65 and the text's box starts at -60, so the two do not overlap.
        // The box ends at 180, 10 units before the button's right edge, but a long name can
        // overflow it.
        auto* text = UiBuild::Label(&root, "Text", "", {60, 0}, {240, 100}, Theme::kFontBody, Theme::kText);
        text->setFontStyle(eng::ui::FontStyle::Bold);
        text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        text->raycastTarget = false;
    });
}

} // namespace PictureQuizTemplates
