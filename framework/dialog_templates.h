#pragma once
// The dialog templates the framework ships, and the pieces every dialog template is made of, so
// the dialogs other modules add (shop, terms, purchase success, ...) look the same:
//  - the root carries its own overlay canvas, an opacity group, the shared fade-and-scale state
//    machine (states "Idle", "Show", "Hide"; triggers "show", "hide") and a full-screen blocker,
//    and is saved inactive, so a copy that is refused never runs;
//  - a themed panel ("Panel") holds the title, message and buttons.
// The manager's own root, with the dim behind the dialogs, comes from CreateDialogLayer.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"
#include "framework/dialog.h"

class DialogController;

namespace DialogTemplates {

// Dialog canvases sort above the scene's UI, the dim just below them.
inline constexpr int kDialogSortingOrder = 100;
inline constexpr int kDimSortingOrder = 99;
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.2f;

// The authored show and hide clips (opacity group alpha on the root, scale of "Panel").
eng::ClipPtr ShowClip();
eng::ClipPtr HideClip();
eng::ControllerPtr DialogAnimator();

// The common frame of a dialog template, built on the template's root.
struct Frame {
    eng::Node* root = nullptr;
    eng::Node* panel = nullptr;
    eng::Node* title = nullptr;   // none when the title text is empty and not wanted
    eng::Node* message = nullptr; // none unless asked for
};
// `withMessage` adds an empty wrapped body text under the title.
Frame BuildFrame(eng::Node& root, float panelHeight, const std::string& title, bool withMessage,
                 float panelWidth = 0);

// Adds the dialog component D and connects it to the frame (title, message, hide clip).
template <class D>
D* AddDialog(const Frame& f) {
    D* d = f.root->addComponent<D>();
    d->hidingAnimation = HideClip();
    d->title = f.title;
    d->message = f.message;
    return d;
}

// A themed label; the node is centred at `pos` in its parent with the given size.
eng::ui::Text* AddText(eng::Node* parent, const std::string& name, const std::string& text, int fontSize,
                       eng::Vector2 pos, eng::Vector2 size, eng::Color colour);
// A themed rounded button with a centred label.
eng::ui::Button* AddButton(eng::Node* parent, const std::string& name, const std::string& label, eng::Color colour,
                           eng::Vector2 pos, eng::Vector2 size);
// The same showing the interface term `term` (or `fallback` where the table has none), following
// every later language change.
eng::ui::Text* TermText(eng::Node* parent, const std::string& name, const std::string& term,
                        const std::string& fallback, int fontSize, eng::Vector2 pos, eng::Vector2 size,
                        eng::Color colour);
eng::ui::Button* TermButton(eng::Node* parent, const std::string& name, const std::string& term,
                            const std::string& fallback, eng::Color colour, eng::Vector2 pos, eng::Vector2 size);
// Makes the frame's title show the interface term `term` and follow language changes.
void TermTitle(const Frame& f, const std::string& term, const std::string& fallback);
// The round close button in the panel's top right corner.
eng::ui::Button* AddCloseButton(const Frame& f);

// The framework's templates.
eng::Template QuitGame();
eng::Template Pause();
eng::Template YesNo();
eng::Template Ok();
eng::Template Complete();
eng::Template LevelGift();

// One slot per dialog type, the framework's templates in theirs and the other slots empty for
// the modules that own those dialogs.
std::vector<eng::Template> Standard();

// A scene root with the manager and the dim overlay behind the dialogs (off until one opens).
DialogController* CreateDialogLayer(std::vector<eng::Template> templates = Standard());

} // namespace DialogTemplates
