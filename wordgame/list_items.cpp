/*
 * Fills the pack, category and level entries of the word game's lists, and builds the node
 * templates and pictures they are made of. A template creates the nodes and stores references to
 * them in its item component; Setup later writes text, locks and marks through those references. A
 * tap goes from the button to OnButtonClicked and on to OnListItemClicked, and a pack entry passes
 * its categories' taps on to OnCategorySelected. Pictures drawn in code go through one shared
 * cache, keyed by name.
 */
#include "wordgame/list_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/sprite_resources.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/util/log.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/painter.h"
#include "framework/theme.h"
#include "framework/ui_animation.h"
#include "framework/ui_build.h"
#include "wordgame/catalogue.h"
#include "wordgame/game_controller.h"

namespace {

// The world a category stands for, by the GameLevelNumber of its last level; 0 for none.
int WorldOfCategory(const CategoryInfo& categoryInfo) {
    // Only the last level counts: 40 gives world 1, 200 gives world 5, while 85 and 240 give 0.
    // back() on an empty list is undefined, hence the early return.
    if (categoryInfo.LevelDatas.empty()) return 0;
    const int g = categoryInfo.LevelDatas.back().GameLevelNumber;
    return (g > 0 && g <= 200 && g % 40 == 0) ? g / 40 : 0;
}

std::string WorldNameTerm(int world) { return "select_world_name_" + std::to_string(world) + "_title"; }

std::string Localised(const std::string& key) { return InterfaceTerms::Term(key, key); }

void SetNodeText(eng::Node* n, const std::string& text) {
    if (!n) return;
    if (auto* t = n->getComponent<eng::ui::Text>()) t->setText(text);
}

void SetShown(const eng::Ref<eng::Node>& n, bool shown) {
    if (eng::Node* node = n.get()) node->setActive(shown);
}

// Counts the bytes of UTF-8 text except continuation bytes, whose top two bits are 10. "né" is
// three bytes long but counts as 2.
size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

// ================================================================ ClickableListItem ====

eng::ui::Button* ClickableListItem::UIButton() {
    // The button is looked up again while the stored reference is not live. An entry without a
    // button gives null, so callers have to test the result.
    if (!uiButton.live()) uiButton = getComponent<eng::ui::Button>();
    return uiButton.get();
}

void ClickableListItem::onStart() {
    eng::ui::Button* button = UIButton();
    if (!button) {
        eng::log::error("[ClickableListItem] The object " + node().name() + " has no button");
        return;
    }
    // OnListItemClicked is read at the moment of the tap, not here, so it can be assigned or
    // replaced after the button is hooked up.
    button->onClick.add(eng::bind(eng::Ref<ClickableListItem>(this), &ClickableListItem::OnButtonClicked),
                        eng::Ref<ClickableListItem>(this));
}

void ClickableListItem::OnButtonClicked() {
    if (OnListItemClicked) {
        // A copy: the callback may set up this entry again and replace itself.
        auto callback = OnListItemClicked;
        callback(Index, Data);
    } else {
        eng::log::warning("[ClickableListItem] OnListItemClicked has not been set on object " + node().name());
    }
}

// ================================================================= LevelPreviewText ====

void LevelPreviewText::modifyGlyphs(std::vector<eng::ui::GlyphQuad>& quads) {
    // Spreads the glyphs evenly on a circle, anticlockwise from the top, and keeps each one
    // upright. With four letters the step is 90 degrees: the first sits at (0, radius) and the
    // second at (-radius, 0). The step comes from the characters in the text, and an empty text
    // returns before the division by count.
    const size_t count = CodePointCount(text());
    if (count == 0) {
        quads.clear();
        return;
    }
    constexpr float kDegToRad = float(M_PI) / 180.0f;
    for (size_t k = 0; k < quads.size(); ++k) {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        eng::ui::UIVertex* c = quads[k].corners;
        const float w = std::fabs(c[1].position.x - c[2].position.x) / 2;
        const float h = std::fabs(c[1].position.y - c[0].position.y) / 2;
        const float a = 360.0f / float(count) * float(k) * kDegToRad;
        const float cx = radius * -std::sin(a), cy = radius * std::cos(a);
        c[0].position.x = cx - w, c[0].position.y = cy - h;
        c[1].position.x = cx - w, c[1].position.y = cy + h;
        c[2].position.x = cx + w, c[2].position.y = cy + h;
        c[3].position.x = cx + w, c[3].position.y = cy - h;
    }
}

// =================================================================== CategoryItemUI ====

void CategoryItemUI::Setup(PackInfo& packInfo, CategoryInfo& categoryInfo, bool isCategoryLocked,
                           bool isCategoryCompleted) {
    eng::ui::Text* name = categoryNameText.get();
    if (name) name->setText(categoryInfo.displayName);

    // A category ending at level 80 is world 2: its label becomes the localised world name and its
    // progress is read from "worldProgress2", shown as 12/40 for a stored 12. The lock test below
    // reads the label back, so the name has to be set first.
    if (const int w = WorldOfCategory(categoryInfo)) {
        if (name) LocalizedText::Show(name->node(), WorldNameTerm(w), Localised(WorldNameTerm(w)));
        SetNodeText(progressText.get(),
                    std::to_string(eng::Prefs::getInt("worldProgress" + std::to_string(w), 0)) + "/40");
        eng::log::info("------" + std::to_string(w) + "------");
    }

    // Worlds 2 to 5 lock by the completion count, whatever their place in the pack.
    bool locked = isCategoryLocked;
    const int t = eng::Prefs::getInt("TP", 0);
    const std::string shown = name ? name->text() : categoryInfo.displayName;
    static constexpr std::array<int, 4> kThresholds{5, 45, 100, 140};
    // World w uses entry w - 2, so world 3 is locked at a count of 44 and opens at 45. A match
    // replaces the caller's flag in both directions; with no match, as for world 1,
    // isCategoryLocked stands. The test compares the text on the label, so it relies on the world
    // names being distinct in the current language.
    for (int w = 2; w <= 5; ++w) {
        if (shown != Localised(WorldNameTerm(w))) continue;
        locked = t < kThresholds[size_t(w - 2)];
        if (locked) eng::log::info("this world " + std::to_string(w) + " is locked");
        break;
    }

    SetShown(lockedIcon, locked);
    SetShown(placeIcon, !locked);
    if (eng::ui::Button* b = UIButton()) b->setInteractable(!locked);
}

// ======================================================================= PackItemUI ====

void PackItemUI::Setup(PackInfo& packInfo, ObjectPool& categoryItemPool, bool isPackLocked, bool isPackCompleted) {
    if (eng::ui::Text* t = displayNameText.get()) t->setText(packInfo.packName);
    if (eng::ui::Graphic* g = packColorGraphic.get()) g->setColor(packInfo.color);
    SetShown(completedMark, isPackCompleted);

    GameController* gc = GameController::Instance();
    const int nextCategory = gc ? gc->NextCategoryIndex : 0;
    eng::Node* container = categoryListContainer.get();
    if (!container) container = nodePtr();

    for (size_t i = 0; i < packInfo.categoryInfos.size(); ++i) {
        CategoryInfo& category = packInfo.categoryInfos[i];
        CategoryItemUI* item = categoryItemPool.GetObject<CategoryItemUI>(container);
        if (!item) {
            eng::log::error("[PackItemUI] the category entry template has no CategoryItemUI");
            continue;
        }
        const int index = int(i);
        bool locked, completed;
        // With nextCategory at 2 in an unfinished pack, categories 0 and 1 are completed, 2 is
        // open and 3 onwards are locked. CategoryItemUI::Setup may still override the lock for a
        // world.
        if (isPackCompleted) {
            locked = false;
            completed = true;
        } else {
            locked = index > nextCategory;
            completed = index < nextCategory;
        }
        serialNumber = index;
        eng::log::info("cat locked? " + category.displayName);
        item->Setup(packInfo, category, locked, completed);
        item->Index = index;
        // The pack travels as a PackInfo*, the exact type OnCategoryListItemClicked casts to. Only
        // the address is kept, so the pack has to outlive the entry.
        item->Data = &packInfo;
        // The callback holds a Ref and tests it, so a tap that arrives after the pack entry is
        // gone does nothing.
        eng::Ref<PackItemUI> self(this);
        item->OnListItemClicked = [self](int categoryIndex, const std::any& data) {
            if (PackItemUI* p = self.get()) p->OnCategoryListItemClicked(categoryIndex, data);
        };
    }
}

void PackItemUI::OnCategoryListItemClicked(int categoryIndex, const std::any& data) {
    if (!OnCategorySelected) return;
    // If data holds another type, the cast gives null and the listener receives a null pack along
    // with the index, so it has to cope with that. The callback is copied because it may replace
    // OnCategorySelected while it runs.
    PackInfo* const* pack = std::any_cast<PackInfo*>(&data);
    auto callback = OnCategorySelected;
    callback(pack ? *pack : nullptr, categoryIndex);
}

// ====================================================================== LevelItemUI ====

void LevelItemUI::Setup(const LevelData& levelData, eng::Color packColor, bool isLocked, bool isCompleted,
                        bool isBoxed) {
    SetShown(lockedIndicator, isLocked);
    if (eng::ui::Button* b = UIButton()) b->setInteractable(!isLocked);
    if (eng::ui::Text* t = displayNameText.get()) t->setText(std::to_string(levelData.CategoryLevelNumber));
    SetShown(Box, isBoxed);
    SetShown(Completed, isCompleted);

    GameController* gc = GameController::Instance();
    const bool lockingOff = gc && gc->DebugDisableLocking();
    // The pulse marks a level that is open but not yet completed. With locking switched off for
    // debugging, many levels could meet that test at once, so none pulses.
    if (!isLocked && !isCompleted && !lockingOff) {
        UIAnimation::PlayAllById(nodePtr(), currentLevelAnimationId);
    } else {
        UIAnimation::StopAllById(nodePtr(), currentLevelAnimationId);
        // Stopping may leave the entry partway through a pulse, at up to 1.08 of its size, and a
        // reused entry would keep that scale.
        node().setLocalScale({1, 1, 1});
    }
}

// ====================================================================== WordGameArt ====

namespace WordGameArt {

namespace {

using eng::Color;
using namespace Paint;

// Paints shackle, body and keyhole in that order, so the body hides the lower ends of the
// shackle's legs. For s = 100 around (0, 0) the body spans y from -48 to 8, and the legs run from
// 12 down to -10.
void paintPadlock(Painter& p, float cx, float cy, float s, Color body, Color shackle) {
    const float sy = cy + 0.12f * s, R = 0.26f * s, t = 0.06f * s;
    // Every part lies within 0.7·s of the centre (the shackle's top at 0.44·s, the body's
    // corners at about 0.6·s).
    const eng::Rect bounds = around(cx, cy, 0.7f * s);
    p.fill(
        [=](float x, float y) {
            // Distances are negative inside a shape, so max intersects and min joins: the ring is
            // cut to its part above sy, then the two legs are added under its ends.
            const float ring = std::max(std::fabs(std::hypot(x - cx, y - sy) - R) - t, sy - y);
            return std::min(ring, std::min(sdSegment(x, y, cx - R, sy, cx - R, cy - 0.1f * s, t),
                                           sdSegment(x, y, cx + R, sy, cx + R, cy - 0.1f * s, t)));
        },
        shackle, bounds);
    const float by = cy - 0.2f * s;
    p.fill([=](float x, float y) { return sdBox(x, y, cx, by, 0.4f * s, 0.28f * s, 0.09f * s); }, body, bounds);
    p.fill(
        [=](float x, float y) {
            return std::min(sdCircle(x, y, cx, by + 0.04f * s, 0.07f * s),
                            sdBox(x, y, cx, by - 0.06f * s, 0.03f * s, 0.09f * s, 0.02f * s));
        },
        Color{0, 0, 0, 0.45f}, bounds);
}

void paintTick(Painter& p, float cx, float cy, float s, Color c) {
    p.fill(
        [=](float x, float y) {
            // The two thick strokes share the point (cx - 0.08 s, cy - 0.2 s), so the corner has
            // no gap. For Tick, with s = 80 around (48, 48), they run from (24, 49.6) to (41.6,
            // 32) and up to (73.6, 67.2).
            return std::min(sdSegment(x, y, cx - 0.30f * s, cy + 0.02f * s, cx - 0.08f * s, cy - 0.2f * s, 0.08f * s),
                            sdSegment(x, y, cx - 0.08f * s, cy - 0.2f * s, cx + 0.32f * s, cy + 0.24f * s, 0.08f * s));
        },
        c);
}

// The pack card: 9-sliced so the emblem in the top-left corner stays unscaled at the header's
// left while the card grows with its category entries.
constexpr int kCardW = 360, kCardH = 300;
// The fixed borders take 220 + 48 = 268 pixels each way, leaving 92 columns and 32 rows to
// stretch. The emblem's disc reaches 184 from the left and 174 from the top, inside the 220
// borders; an emblem reaching past them would be distorted.
constexpr float kCardBorderLeft = 220, kCardBorderTop = 220, kCardBorderOther = 48;
constexpr float kCardRadius = 40;

void paintCard(Painter& p, Color face) {
    const float w = p.width(), h = p.height();
    p.fill([=](float x, float y) { return sdBox(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, kCardRadius); }, face);
}

// The static cache is shared by the pictures drawn here and looks them up by name, so two
// different drawings need two names.
eng::SpritePtr cached(const std::string& name, int w, int h, eng::SpriteBorder border,
                      const std::function<void(Painter&)>& paint) {
    static Paint::SpriteCache cache;
    return cache.get(name, w, h, paint, border);
}

constexpr eng::SpriteBorder kCardBorder{kCardBorderLeft, kCardBorderOther, kCardBorderOther, kCardBorderTop};

eng::SpritePtr DrawnWorldLock() {
    return cached(kWorldLock, kCardW, kCardH, kCardBorder, [](Painter& p) {
        paintCard(p, Theme::kLocked);
        const float cx = 110, cy = kCardH - 100;
        p.fill([=](float x, float y) { return sdCircle(x, y, cx, cy, 74); }, Color{0, 0, 0, 0.16f}, around(cx, cy, 74));
        paintPadlock(p, cx, cy + 6, 120, Color{0.98f, 0.80f, 0.30f, 1}, Color{0.92f, 0.93f, 0.95f, 1});
    });
}

eng::SpritePtr DrawnSelectWorld() {
    // White so the image colour tints it; the emblem is a darker disc around a star of the card's
    // own colour.
    return cached(kSelectWorld, kCardW, kCardH, kCardBorder, [](Painter& p) {
        paintCard(p, Color{1, 1, 1, 1});
        const float cx = 110, cy = kCardH - 100;
        p.fill([=](float x, float y) { return sdCircle(x, y, cx, cy, 74); }, Color{0.70f, 0.70f, 0.70f, 1},
               around(cx, cy, 74));
        p.fill([=](float x, float y) { return sdStar(x, y, cx, cy, 52, 22); }, Color{1, 1, 1, 1}, around(cx, cy, 52));
    });
}

} // namespace

eng::SpritePtr LoadPicture(std::string_view name) {
    // An image file wins over the drawing of the same name. Checking resolve first means a missing
    // file goes straight to the drawings without a load attempt, and a file that fails to load
    // falls back to them too. A name with neither gives a warning and nullptr.
    if (eng::Resources::resolve(name, "png") || eng::Resources::resolve(name, "jpg"))
        if (eng::SpritePtr s = eng::SpriteResources::loadSprite(name)) return s;
    if (name == kWorldLock) return DrawnWorldLock();
    if (name == kSelectWorld) return DrawnSelectWorld();
    eng::log::warning("[WordGameArt] no picture named " + std::string(name));
    return nullptr;
}

eng::SpritePtr Tick() {
    return cached("wordgame_tick", 96, 96, {}, [](Painter& p) {
        p.fill([](float x, float y) { return sdCircle(x, y, 48, 48, 46); }, Theme::kPositive);
        paintTick(p, 48, 48, 80, Color{1, 1, 1, 1});
    });
}

eng::SpritePtr LevelFace() {
    return cached("wordgame_level_face", 200, 200, {}, [](Painter& p) {
        // White, because the level entry tints it in two ways: as the button's face and as the
        // locked veil.
        p.fill([](float x, float y) { return sdBox(x, y, 100, 100, 99, 99, Theme::kCornerRadius); }, Color{1, 1, 1, 1});
    });
}

eng::SpritePtr Padlock() {
    return cached("wordgame_padlock", 128, 128, {}, [](Painter& p) {
        paintPadlock(p, 64, 70, 110, Color{0.98f, 0.80f, 0.30f, 1}, Color{0.92f, 0.93f, 0.95f, 1});
    });
}

eng::SpritePtr GiftBox() {
    return cached("wordgame_gift", 112, 112, {}, [](Painter& p) {
        const Color box = Theme::kNegative, ribbon = Theme::kCoin;
        // Later fills cover earlier ones, so the ribbon goes on after the box and lid. The box
        // ends at y = 76 and the lid starts at 70, so they overlap without a gap.
        p.fill([](float x, float y) { return sdBox(x, y, 56, 42, 40, 34, 6); }, box);
        p.fill([](float x, float y) { return sdBox(x, y, 56, 80, 46, 10, 5); }, box);
        p.fill([](float x, float y) { return sdBox(x, y, 56, 56, 8, 50, 2); }, ribbon);
        p.fill([](float x, float y) { return sdBox(x, y, 56, 80, 46, 4, 2); }, ribbon);
        // Taking the absolute distance to a circle of radius 11 and subtracting 4 gives a ring
        // from radius 7 to 15, one loop of the bow.
        p.fill([](float x, float y) { return std::fabs(sdCircle(x, y, 42, 98, 11)) - 4; }, ribbon);
        p.fill([](float x, float y) { return std::fabs(sdCircle(x, y, 70, 98, 11)) - 4; }, ribbon);
    });
}

} // namespace WordGameArt

// ================================================================ ListItemTemplates ====

namespace ListItemTemplates {

namespace {

eng::Node* Icon(eng::Node* parent, const std::string& name, eng::SpritePtr sprite, eng::Vector2 anchor,
                eng::Vector2 pos, float size, eng::Color colour = eng::Color::white()) {
    eng::Node* n = eng::Node::createUI(name, parent);
    UiBuild::Pin(n, anchor, pos, {size, size});
    auto* img = UiBuild::AddImage(n, colour);
    img->setSprite(std::move(sprite));
    img->setPreserveAspect(true);
    // Icons may lie over a tappable entry; without this they would take the tap meant for the
    // button below.
    img->raycastTarget = false;
    return n;
}

} // namespace

eng::Template PackItem() {
    return eng::Template("PackItem", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({kPackWidth, kPackHeaderHeight});
        auto* card = UiBuild::AddImage(&root, Theme::kPrimary);
        card->setSprite(WordGameArt::LoadPicture(WordGameArt::kSelectWorld));
        // Sliced drawing is what applies the card's borders; a simple image would stretch the
        // emblem as the category list grows.
        card->setType(eng::ui::ImageType::Sliced);
        card->raycastTarget = false;
        auto* item = root.addComponent<PackItemUI>();

        auto* column = root.addComponent<eng::ui::VerticalLayoutGroup>();
        column->padding = {24, 24, 0, 28};
        column->spacing = 16;
        column->forceExpandHeight = false;
        auto* element = root.addComponent<eng::ui::LayoutElement>();
        element->preferredWidth = kPackWidth;

        eng::Node* header = eng::Node::createUI("Header", &root);
        header->addComponent<eng::ui::LayoutElement>()->preferredHeight = kPackHeaderHeight;

        // The name on a plate of the pack's colour, right of the card's emblem.
        eng::Node* plate = eng::Node::createUI("NamePlate", header);
        plate->setAnchors({0, 0.5f}, {1, 0.5f});
        plate->setPivot({0, 0.5f});
        // The header starts 24 in from the card's edge, so the plate begins at 224, clear of the
        // emblem that ends at 184. On the right, 130 is left for the 96 wide tick.
        plate->setOffsetMin({200, -50});
        plate->setOffsetMax({-130, 50});
        auto* plateImage = UiBuild::AddPanel(plate, eng::Color::white());
        plateImage->raycastTarget = false;
        eng::Node* nameNode = eng::Node::createUI("Name", plate);
        UiBuild::Stretch(nameNode);
        auto* name = UiBuild::AddText(nameNode, "", Theme::kFontHeading, Theme::kTextOnColour);
        name->setFontStyle(eng::ui::FontStyle::Bold);
        name->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);

        eng::Node* tick = Icon(header, "Completed", WordGameArt::Tick(), {1, 0.5f}, {-20, 0}, 96);
        tick->setActive(false);

        eng::Node* list = eng::Node::createUI("CategoryList", &root);
        auto* listColumn = list->addComponent<eng::ui::VerticalLayoutGroup>();
        listColumn->spacing = 14;
        listColumn->forceExpandHeight = false;

        item->displayNameText = name;
        item->categoryListContainer = list;
        item->packColorGraphic = plateImage;
        item->completedMark = tick;
    });
}

eng::Template CategoryItem() {
    return eng::Template("CategoryItem", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({kPackWidth - 48, kCategoryHeight});
        // The category list does not force its children's height, so the entry states its own.
        root.addComponent<eng::ui::LayoutElement>()->preferredHeight = kCategoryHeight;
        auto* face = UiBuild::AddPanel(&root, Theme::kPanel);
        auto* button = root.addComponent<eng::ui::Button>();
        button->setTargetGraphic(face);
        auto* item = root.addComponent<CategoryItemUI>();

        eng::Node* nameNode = eng::Node::createUI("Name", &root);
        nameNode->setAnchors({0, 0}, {1, 1});
        nameNode->setOffsetMin({40, 0});
        nameNode->setOffsetMax({-320, 0});
        auto* name = UiBuild::AddText(nameNode, "", Theme::kFontBody, Theme::kText, eng::ui::TextAnchor::MiddleLeft);
        name->setFontStyle(eng::ui::FontStyle::Bold);

        eng::Node* progress = eng::Node::createUI("Progress", &root);
        UiBuild::Pin(progress, {1, 0.5f}, {-150, 0}, {170, 80});
        UiBuild::AddText(progress, "", Theme::kFontSmall, Theme::kText, eng::ui::TextAnchor::MiddleRight);

        // The padlock and the place icon share one spot, which works because Setup shows just one
        // of them.
        eng::Node* locked = Icon(&root, "Locked", WordGameArt::Padlock(), {1, 0.5f}, {-30, 0}, 96);
        eng::Node* place = eng::Node::createUI("Place", &root);
        UiBuild::Pin(place, {1, 0.5f}, {-30, 0}, {96, 96});
        UiBuild::AddImage(place, Theme::kPrimary)->setSprite(Theme::Circle());
        place->getComponent<eng::ui::Image>()->raycastTarget = false;
        eng::Node* arrow = eng::Node::createUI("Arrow", place);
        UiBuild::Stretch(arrow);
        UiBuild::AddText(arrow, ">", Theme::kFontHeading, Theme::kTextOnColour)->setFontStyle(eng::ui::FontStyle::Bold);

        item->categoryNameText = name;
        item->progressText = progress;
        item->lockedIcon = locked;
        item->placeIcon = place;
        item->coloredGraphics.push_back(eng::Ref<eng::ui::Graphic>(face));
    });
}

eng::Template LevelItem() {
    return eng::Template("LevelItem", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({kLevelSize, kLevelSize});
        // One unsliced picture, so the pulse scales it without seams between slices.
        auto* face = UiBuild::AddImage(&root, Theme::kSecondary);
        face->setSprite(WordGameArt::LevelFace());
        auto* button = root.addComponent<eng::ui::Button>();
        button->setTargetGraphic(face);
        auto* item = root.addComponent<LevelItemUI>();

        eng::Node* numberNode = eng::Node::createUI("Number", &root);
        UiBuild::Stretch(numberNode);
        auto* number = UiBuild::AddText(numberNode, "", Theme::kFontTitle, Theme::kTextOnColour);
        number->setFontStyle(eng::ui::FontStyle::Bold);
        number->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);

        // Locked: a grey veil over the face with a padlock.
        eng::Node* locked = eng::Node::createUI("Locked", &root);
        UiBuild::Stretch(locked);
        auto* veil = UiBuild::AddImage(locked, Theme::kLocked);
        veil->setSprite(WordGameArt::LevelFace());
        veil->raycastTarget = false;
        Icon(locked, "Padlock", WordGameArt::Padlock(), {0.5f, 0.5f}, {0, 0}, 120);

        // The box and the tick share the top-right corner. When a level shows both, the tick,
        // created later, lies over the box.
        eng::Node* box = Icon(&root, "Box", WordGameArt::GiftBox(), {1, 1}, {18, 18}, 84);
        eng::Node* done = Icon(&root, "Completed", WordGameArt::Tick(), {1, 1}, {18, 18}, 76);
        box->setActive(false);
        done->setActive(false);
        locked->setActive(false);

        // The pulse of the playable level: both scale axes, back and forth.
        for (UIAnimation::Type type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
            // Both animations carry one id, so PlayAllById and StopAllById act on the pair; with
            // one axis alone the face would be stretched instead of growing evenly.
            auto* pulse = root.addComponent<UIAnimation>();
            pulse->id = std::string(kLevelPulseId);
            pulse->type = type;
            pulse->loopType = UIAnimation::LoopType::Reverse;
            pulse->style = UIAnimation::Style::EaseOut;
            pulse->fromValue = 1;
            pulse->toValue = 1.08f;
            pulse->duration = 0.6f;
        }

        item->displayNameText = number;
        item->lockedIndicator = locked;
        item->Box = box;
        item->Completed = done;
        // Has to equal the pulses' id above, or Setup would start and stop nothing.
        item->currentLevelAnimationId = kLevelPulseId;
    });
}

} // namespace ListItemTemplates
