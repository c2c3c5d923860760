#pragma once
// The pooled entries the word-game menus build their lists from: a pack entry that fills its own
// list of category entries, a category entry (name, world progress, lock by the completion count
// "TP") and a level button (number, lock, completed and gift-box marks, a pulse on the playable
// level). Category entries and level buttons share the clickable base. The templates below build
// their node trees in the theme's look; the menus hand them to their pools.
//
// Payloads: a category entry's `Data` holds the `PackInfo*` of its pack; a level button's holds
// nothing. Pack, category and level records are owned by GameController::packInfos, which does
// not change while the scene runs, so the raw pointers stay valid for the scene's lifetime.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"
#include "framework/object_pool.h"
#include "framework/ui_component.h"

struct PackInfo;
struct CategoryInfo;
class LevelData;

// Base of clickable list entries: forwards its button's clicks to the list owner with the entry's
// position and payload.
class ClickableListItem : public UIComponent {
    ENG_COMPONENT(ClickableListItem, "WordGame.ClickableListItem")
public:
    // Looked up on the entry's own object the first time it is needed, then kept.
    eng::Ref<eng::ui::Button> uiButton;
    int Index = 0;
    std::any Data;
    std::function<void(int index, const std::any& data)> OnListItemClicked;

    eng::ui::Button* UIButton();
    // Hooked to the button's click when the entry starts.
    void OnButtonClicked();

    void onStart() override;
};

// A text label that lays its characters out on a circle of `radius`: upright, the first at the
// top, the next ones following counter-clockwise at equal angles.
class LevelPreviewText : public eng::ui::Text, public eng::ui::GlyphModifier {
    ENG_COMPONENT(LevelPreviewText, "WordGame.LevelPreviewText")
public:
    float radius = 0;
    void modifyGlyphs(std::vector<eng::ui::GlyphQuad>& quads) override;
};

class CategoryItemUI : public ClickableListItem {
    ENG_COMPONENT(CategoryItemUI, "WordGame.CategoryItemUI")
public:
    eng::Ref<eng::ui::Text> categoryNameText;
    eng::Ref<eng::Node> progressText; // a node with a Text
    eng::Ref<eng::Node> lockedIcon;
    eng::Ref<eng::Node> placeIcon;
    // Present on the entry, never changed by code.
    eng::Ref<eng::Node> playIcon;
    eng::Ref<eng::Node> completedIcon;
    std::vector<eng::Ref<eng::ui::Graphic>> coloredGraphics;

    // Names the world of the category (by the GameLevelNumber of its last level: 40, 80 … 200),
    // shows "worldProgress<w>/40", and locks worlds 2 to 5 while "TP" is under 5, 45, 100, 140;
    // other categories keep `isCategoryLocked`. `isCategoryCompleted` is not used.
    void Setup(PackInfo& packInfo, CategoryInfo& categoryInfo, bool isCategoryLocked, bool isCategoryCompleted);
};

class PackItemUI : public eng::Component {
    ENG_COMPONENT(PackItemUI, "WordGame.PackItemUI")
public:
    eng::Ref<eng::ui::Text> displayNameText;
    eng::Ref<eng::Node> categoryListContainer;
    std::vector<eng::Ref<eng::ui::Graphic>> coloredGraphics; // not changed by code
    int serialNumber = 0;
    std::function<void(PackInfo* packInfo, int categoryIndex)> OnCategorySelected;
    // Look only: a graphic tinted with the pack's colour at every Setup, and a mark shown exactly
    // while the pack is completed. Either may be left empty.
    eng::Ref<eng::ui::Graphic> packColorGraphic;
    eng::Ref<eng::Node> completedMark;

    // Takes one category entry per category from `categoryItemPool` under the container. A
    // completed pack shows every category unlocked and completed; otherwise categories before
    // GameController::NextCategoryIndex are completed and those after it locked.
    // `isPackLocked` is not used.
    void Setup(PackInfo& packInfo, ObjectPool& categoryItemPool, bool isPackLocked, bool isPackCompleted);
    void OnCategoryListItemClicked(int categoryIndex, const std::any& data);
};

class LevelItemUI : public ClickableListItem {
    ENG_COMPONENT(LevelItemUI, "WordGame.LevelItemUI")
public:
    eng::Ref<eng::ui::Text> displayNameText;
    eng::Ref<eng::Node> lockedIndicator;
    eng::Ref<eng::Node> Box;       // gift-box mark
    eng::Ref<eng::Node> Completed; // completed mark
    eng::Ref<LevelPreviewText> levelPreview;
    // Id of the entry's tweens that pulse a playable level not yet completed.
    std::string currentLevelAnimationId;

    // `packColor` is not used.
    void Setup(const LevelData& levelData, eng::Color packColor, bool isLocked, bool isCompleted, bool isBoxed);
};

// The pictures the menus load by name. A shipped resource of that name wins; without one the
// picture is drawn in code once per engine and carries the name.
namespace WordGameArt {

inline constexpr const char* kWorldLock = "world_lock";
inline constexpr const char* kSelectWorld = "select_world";

// "world_lock": a grey card with a padlock. "select_world": a white card (tinted by the image
// colour). Any other name: the resource, or null with a warning.
eng::SpritePtr LoadPicture(std::string_view name);

// Marks used by the templates (drawn in code).
eng::SpritePtr Tick();
// A white rounded square for level buttons (one picture, not sliced).
eng::SpritePtr LevelFace();
eng::SpritePtr Padlock();
eng::SpritePtr GiftBox();

} // namespace WordGameArt

namespace ListItemTemplates {

// Sizes in design units.
inline constexpr float kPackWidth = 960;
inline constexpr float kPackHeaderHeight = 200;
inline constexpr float kCategoryHeight = 150;
inline constexpr float kLevelSize = 200;
// The tween id of a level button's pulse.
inline constexpr const char* kLevelPulseId = "current_level";

// A wide rounded card (its own image: the picture the pack list swaps), a band in the pack
// colour, the name, a tick shown when completed and a vertical "CategoryList" container below
// the header that grows with its entries.
eng::Template PackItem();
// A rounded row: name, progress text, a padlock (locked) or a place marker (open).
eng::Template CategoryItem();
// A rounded square with the level number, a padlock, a tick, a gift box and a pulse tween pair
// with id kLevelPulseId.
eng::Template LevelItem();

} // namespace ListItemTemplates
