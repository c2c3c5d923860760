/*
 * Builds the emoji start menu in code. Small helpers make boxes, discs and texts, BuildMenu
 * arranges them, and BuildEmojiMenu adds the camera, the text writer and the NextQuiz object. The
 * camera starts at kMenuX, where the menu stands, and its clip slides it to x 0, after which
 * BoardReveal shows the board. The press effect is read once during the build, so SetPressEffect
 * has to be called before BuildEmojiMenu.
 */
#include "emojiquiz/emoji_menu_build.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "answers/answer_base.h"
#include "emojiquiz/board_reveal.h"
#include "emojiquiz/menu.h"
#include "emojiquiz/menu_audio_switches.h"
#include "emojiquiz/next_quiz.h"
#include "emojiquiz/texts_changer.h"
#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "framework/audio.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/sound_icons.h"
#include "framework/theme.h"
#include "picturequiz/data_manager_node.h"

using eng::Node;
using eng::Vector3;

namespace {

// Used both to size the textures and to create their sprites, so a box keeps its size in world
// units: 2.6 units become 260 pixels and are drawn 2.6 units wide.
constexpr float kPixelsPerUnit = 100;

// Sorting orders: the menu, then the list's cover, the language box above it, then the list.
constexpr int kMenuOrder = 1, kCoverOrder = 5, kBoxOrder = 6, kListOrder = 8;

// Gives the alpha of one pixel from its distance to the nearest point of the rectangle inset by r.
// The half added makes a soft edge one pixel wide: with r 20, a distance of 19.5 gives 1, 20 gives
// 0.5 and 20.5 gives 0. r must not exceed half of w or h, or the clamp bounds would cross.
float RoundedCoverage(float x, float y, float w, float h, float r) {
    if (r <= 0) return 1;
    const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    const float d = std::hypot(x - cx, y - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// A white rounded box of w x h world units (corner radius r units), made once per size.
eng::SpritePtr RoundedBox(float w, float h, float r) {
    // The key is in whole pixels, so sizes that round alike share a sprite. Colour is not part of
    // it, because the texture is white and each renderer applies its own tint. Entries stay for
    // the life of the program.
    static std::map<std::tuple<int, int, int>, eng::SpritePtr> made;
    const int pw = std::max(1, int(std::lround(w * kPixelsPerUnit)));
    const int ph = std::max(1, int(std::lround(h * kPixelsPerUnit)));
    // The radius is capped at half the shorter side, as RoundedCoverage requires: a radius of 50
    // pixels on a box 60 high becomes 30.
    const int pr = std::min({int(std::lround(r * kPixelsPerUnit)), pw / 2, ph / 2});
    auto key = std::make_tuple(pw, ph, pr);
    if (auto it = made.find(key); it != made.end()) return it->second;
    auto tex = std::make_shared<eng::Texture>(pw, ph);
    // Pixels are sampled at their centres, hence the 0.5, which keeps opposite corners
    // symmetrical.
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            tex->setPixel(x, y, eng::Color{1, 1, 1, RoundedCoverage(x + 0.5f, y + 0.5f, float(pw), float(ph), float(pr))});
    tex->apply();
    eng::SpritePtr sprite = eng::Sprite::create(tex, {0, 0, float(pw), float(ph)}, {0.5f, 0.5f}, kPixelsPerUnit);
    made[key] = sprite;
    return sprite;
}

// A disc `diameter` units wide with a circle collider, drawn from the theme's disc.
Node* Disc(Node* parent, const std::string& name, Vector3 at, float diameter, eng::Color colour, int order) {
    Node* n = Node::create(name, parent);
    n->setPosition(at);
    const eng::SpritePtr base = Theme::Circle();
    auto* sr = n->addComponent<eng::SpriteRenderer>();
    // The scale is chosen so that the picture's width equals the diameter: a rect 300 pixels wide
    // and a diameter of 3 give 100 pixels per unit. The theme's texture is shared; only the sprite
    // is new.
    sr->sprite = eng::Sprite::create(base->texture, base->rect, {0.5f, 0.5f}, base->rect.width / diameter);
    sr->color = colour;
    sr->sortingOrder = order;
    n->addComponent<eng::phys::CircleCollider2D>()->radius = diameter / 2;
    return n;
}

Node* Box(Node* parent, const std::string& name, Vector3 at, float w, float h, float r, eng::Color colour, int order,
          bool tappable) {
    Node* n = Node::create(name, parent);
    n->setPosition(at);
    auto* sr = n->addComponent<eng::SpriteRenderer>();
    sr->sprite = RoundedBox(w, h, r);
    sr->color = colour;
    sr->sortingOrder = order;
    if (tappable) n->addComponent<eng::phys::BoxCollider2D>();
    return n;
}

// A world-space text `height` units per line, centred on its node.
eng::ui::TextMesh* WorldText(Node* parent, const std::string& name, const std::string& text, Vector3 at, float height,
                             eng::Color colour, int order, bool bold = true) {
    constexpr int kFontSize = 64;
    Node* n = Node::create(name, parent);
    n->setPosition(at);
    auto* t = n->addComponent<eng::ui::TextMesh>();
    t->setFontSize(kFontSize);
    // The font size is the same for all these texts and characterSize alone does the scaling: a
    // height of 0.6 gives 0.6 / 64 = 0.009375.
    t->characterSize = height / kFontSize;
    t->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    t->setFontStyle(bold ? eng::ui::FontStyle::Bold : eng::ui::FontStyle::Normal);
    t->setColor(colour);
    t->sortingOrder = order;
    t->setText(text);
    return t;
}

// The camera's pan from the menu to the board; its end shows the board.
eng::ClipPtr NextQuizClip() {
    eng::AnimationClip c(Menu::kClipName, EmojiMenu::kPanSeconds);
    // The empty path addresses the node that plays the clip, here the camera. Only x is animated,
    // so its y and z stay as BuildEmojiMenu set them.
    c.curve("", eng::anim::kTransform, "position.x",
            eng::Curve::smooth({{0, EmojiMenu::kMenuX}, {EmojiMenu::kPanSeconds, 0}}));
    // The event reaches BoardReveal by name, so that component must sit on the same node as the
    // clip player; sharing kShowCall keeps the two names equal.
    c.event(EmojiMenu::kPanSeconds, BoardReveal::kShowCall);
    return eng::makeClip(std::move(c));
}

eng::Template LanguageButtonTemplate() {
    return eng::Template("LanguageButton", [](Node& root) {
        auto* sr = root.addComponent<eng::SpriteRenderer>();
        sr->sprite = RoundedBox(2.6f, 0.6f, 0.18f);
        sr->color = Theme::kPanel;
        // Orders 8 and 9, for the panel and its text, draw above the cover's 5 and 6 and the
        // language box's 6 and 7.
        sr->sortingOrder = kListOrder;
        root.addComponent<eng::phys::BoxCollider2D>();
        WorldText(&root, "LanguageText", "", {0, 0, 0}, 0.34f, Theme::kText, kListOrder + 1);
    });
}

// Covers the menu while the list is open; a tap on it closes the list.
eng::Template ObscureBackgroundTemplate() {
    return eng::Template("ObscureBackground", [](Node& root) {
        // orthographicSize is half the view's height, so twice that spans it from top to bottom;
        // the width follows a 9:16 portrait view. A size of 5 would give 10 by 5.625.
        const float h = EmojiMenu::kCameraSize * 2, w = h * 9 / 16;
        auto* sr = root.addComponent<eng::SpriteRenderer>();
        // Radius 0 makes RoundedCoverage return 1 throughout, so the corners are square and fully
        // covered.
        sr->sprite = RoundedBox(w, h, 0);
        sr->color = eng::Color{0.02f, 0.1f, 0.12f, 0.92f};
        sr->sortingOrder = kCoverOrder;
        root.addComponent<eng::phys::BoxCollider2D>();
        // The term key and its English fallback are written twice, for the first text and for
        // LocalizedText; change both pairs together.
        LocalizedText::Show(WorldText(&root, "Title", InterfaceTerms::Term("select_language_title", "Select language"),
                                      {1.75f, EmojiMenu::kCameraSize - 1.05f, 0}, 0.55f, Theme::kTextOnColour,
                                      kCoverOrder + 1)
                                ->node(),
                            "select_language_title", "Select language");
    });
}

void BuildMenu(Node& parent) {
    // Positions below are world positions, even for children, so a label repeats its box's
    // coordinates and both must be edited together. The bottom row (language box, music, sounds)
    // uses literal x values: changing kMenuX moves the rest of the menu but not that row.
    const float x = EmojiMenu::kMenuX;
    Node* menu = Node::create("MENU", &parent);
    menu->addComponent<MenuAudioSwitches>();
    auto* controller = menu->addComponent<Menu>();
    // Menu receives templates, not objects, so building the menu creates neither the list's
    // buttons nor the cover.
    controller->languageButton = LanguageButtonTemplate();
    controller->obscuredBackGround = ObscureBackgroundTemplate();

    LocalizedText::Show(WorldText(menu, "Title", InterfaceTerms::Term("emoji_quiz_title", "Emoji quiz"), {x, 5.3f, 0},
                                  0.6f, Theme::kTextOnColour, kMenuOrder)
                            ->node(),
                        "emoji_quiz_title", "Emoji quiz");

    // Radius 0.35 is half the height of 0.7, so the ends are full half circles.
    Node* indicator = Box(menu, "LevelIndicator", {x, 4.3f, 0}, 3.0f, 0.7f, 0.35f, Theme::kBackgroundLight, kMenuOrder,
                          false);
    WorldText(indicator, "Level", "", {x, 4.3f, 0}, 0.36f, Theme::kTextOnColour, kMenuOrder + 1);

    Node* circle = Disc(menu, "CircleLevel", {x, 1.9f, 0}, 3.0f, Theme::kSecondary, kMenuOrder);
    WorldText(circle, "Level", "", {x, 1.9f, 0}, 0.6f, Theme::kTextOnColour, kMenuOrder + 1);

    Node* completed = Box(menu, "BoxQuizCompleted", {x, -0.8f, 0}, 4.4f, 0.8f, 0.25f, Theme::kPanel, kMenuOrder, false);
    WorldText(completed, "QuizCompleted", "", {x, -0.8f, 0}, 0.36f, Theme::kText, kMenuOrder + 1);

    Node* play = Box(menu, "buttonPlay", {x, -2.3f, 0}, 3.6f, 1.2f, 0.4f, Theme::kPrimary, kMenuOrder, true);
    // The shadow lies 0.04 to the right of and below the text and one order beneath it, so the
    // text paints over it.
    WorldText(play, "PlayTextShadow", "", {x + 0.04f, -2.34f, 0}, 0.6f, eng::Color{0, 0, 0, 0.35f}, kMenuOrder + 1);
    WorldText(play, "PlayText", "", {x, -2.3f, 0}, 0.6f, Theme::kTextOnColour, kMenuOrder + 2);

    // The language box sits under the list, which grows upwards from just above it.
    Node* box = Box(menu, "LanguagesContainer", {-9.37f, -4.6f, 0}, 2.6f, 0.7f, 0.2f, Theme::kPanel, kBoxOrder, true);
    WorldText(box, "ActualLanguage", "", {-9.37f, -4.6f, 0}, 0.34f, Theme::kText, kBoxOrder + 1);

    Node* music = Disc(menu, "musicButton", {-6.85f, -4.6f, 0}, 0.9f, Theme::kSecondary, kMenuOrder);
    WorldText(music, "Note", "\u266A", {-6.85f, -4.6f, 0}, 0.5f, Theme::kTextOnColour, kMenuOrder + 1);

    Node* sounds = Disc(menu, "soundsButton", {-5.75f, -4.6f, 0}, 0.9f, Theme::kSecondary, kMenuOrder);
    Node* icon = Node::create("Icon", sounds);
    icon->setPosition({-5.75f, -4.6f, 0});
    auto* iconSprite = icon->addComponent<eng::SpriteRenderer>();
    iconSprite->sprite = SoundIcons::Load(SoundIcons::kOn);
    iconSprite->sortingOrder = kMenuOrder + 1;
    // Without a loaded sprite the icon node simply stays empty. Otherwise the longer side is
    // scaled to 0.6 units, keeping the proportions: a sprite of 1.2 by 0.8 gets the factor 0.5.
    // The test on side avoids a division by zero.
    if (iconSprite->sprite) {
        const float side = std::max(iconSprite->sprite->worldSize().x, iconSprite->sprite->worldSize().y);
        if (side > 0) icon->setLocalScale({0.6f / side, 0.6f / side, 1});
    }
}

} // namespace

namespace {
// Holds the one stored hook behind a function, so it is constructed on first use, whichever of the
// setter and the builder comes first.
std::function<void(eng::Node&)>& PressEffect() {
    static std::function<void(eng::Node&)> add;
    return add;
}
} // namespace

// A later call replaces the earlier effect, and an empty function turns it off; a camera already
// built is not changed.
void EmojiMenu::SetPressEffect(std::function<void(eng::Node& camera)> addEffect) { PressEffect() = std::move(addEffect); }

// The list is computed on the first call and kept, so the returned reference stays valid and later
// changes to the shipped languages are not seen. Shipped names are matched to their numbers in
// AnswerBase's table; those without a match are still offered, at the end and in shipped order.
const std::vector<std::string>& EmojiMenu::LanguageNames() {
    // The picture quiz's shipped languages must all be offered (the two menus share the stored
    // name); the rest of the list is a spread of scripts, kept to what fits above the box.
    static const std::vector<std::string> names = [] {
        constexpr size_t kFits = 15;
        std::vector<int> numbers;
        auto add = [&](int n) {
            // Skipping duplicates lets the filler numbers below repeat a shipped language without
            // using up a place.
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        };
        std::vector<std::string> unknown;
        for (const std::string& shipped : DataManagerNode::ShippedLanguages()) {
            int found = -1;
            for (int n = 0; n < AnswerBase::kLanguageCount && found < 0; ++n)
                if (AnswerBase::LanguageAt(n).name == shipped) found = n;
            if (found >= 0) add(found);
            else unknown.push_back(shipped);
        }
        // These are in order of preference and fill only the places left: 3 matched and 1
        // unmatched shipped languages leave room for 11. Shipped languages themselves are never
        // cut, even beyond kFits.
        for (int n : {0, 5, 17, 9, 6, 12, 13, 2, 19, 21, 7, 26, 15, 23, 1})
            if (numbers.size() + unknown.size() < kFits) add(n);
        // Sorting comes after the filling, so preference decides which languages get in and the
        // table's order decides where they stand.
        std::sort(numbers.begin(), numbers.end());
        std::vector<std::string> out;
        for (int n : numbers) out.emplace_back(AnswerBase::LanguageAt(n).name);
        out.insert(out.end(), unknown.begin(), unknown.end());
        return out;
    }();
    return names;
}

void BuildEmojiMenu(eng::Node& sceneRoot, eng::Node* board) {
    Node* camera = Node::create("Main Camera");
    camera->setLocalPosition({EmojiMenu::kMenuX, 0, -10});
    camera->setTag("MainCamera");
    auto* cam = camera->addComponent<eng::Camera>();
    cam->backgroundColor = Theme::kBackground;
    cam->orthographicSize = EmojiMenu::kCameraSize;
    auto* player = camera->addComponent<eng::ClipPlayer>();
    // Otherwise the pan would run as soon as the camera is enabled and carry the view away from
    // the menu.
    player->playOnEnable = false;
    player->addClip(NextQuizClip());
    auto* reveal = camera->addComponent<BoardReveal>();
    // A null board is tolerated: BoardReveal then finds no group and changes nothing.
    reveal->board = board;
    camera->addComponent<eng::AudioSource>();
    auto* sounds = camera->addComponent<Sounds>();
    sounds->buttonClic = LoadSoundClip(SoundNames::kButtonClick);
    // No menu music here: the scene's Music plays the background track.
    if (PressEffect()) PressEffect()(*camera);

    BuildMenu(sceneRoot);
    // The texts are written from the word table once the menu's objects exist.
    Node::create("MenuTexts", &sceneRoot)->addComponent<Texts_Changer>();

    Node::create("NextQuiz")->addComponent<NextQuiz>();
}
