/*
 * Registers a scene that shows the framework's dialogs, popup, paged list and effects on three
 * screens of one canvas. The registered function builds the whole scene: a ScreenController on the
 * canvas, the three screens, a hidden popup, and then the contents of each screen. Buttons move
 * between screens by string id, so the ids given to makeScreen, the Show calls and homeScreenId
 * must agree; the popup is found by the name "sample" in the same way. Click handlers hold Refs or
 * look up the shared controllers when clicked, and do nothing if the object is not there.
 */
#include "app/gallery.h"

#include "engine/ui/input_field.h"

#include "framework/base_controller.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/popup_controller.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"
#include "framework/snap_scroll_list.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace app {

namespace {

using eng::Node;
using eng::Vector2;

constexpr Vector2 kButtonSize{Theme::kButtonWidth + 200, Theme::kButtonHeight - 20};

// The id is what ScreenController::Show is given, while the name is just the node's. The new
// screen is not known to the controller until registerGallery puts it in sc->screens.
Node* makeScreen(Node* parent, const std::string& name, const std::string& id, const std::string& title) {
    Node* n = eng::Node::createUI(name, parent);
    UiBuild::Stretch(n);
    n->addComponent<Screen>()->id = id;
    UiBuild::Label(n, "Title", title, {0, 760}, {1000, 120}, Theme::kFontTitle, Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    return n;
}

// Looks the controller up on each click and does nothing when there is none. REPLACE_CURRENT is
// passed by all the dialog buttons here.
void showDialog(DialogType type) {
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

void buildDialogsScreen(Node* screen, ScreenController* sc) {
    struct Entry {
        const char* caption;
        std::function<void()> open;
    } entries[] = {
        {"Quit question", [] { showDialog(DialogType::QuitGame); }},
        {"Pause", [] { showDialog(DialogType::Pause); }},
        {"Yes or no",
         [] {
             if (auto* dc = DialogController::instance.get())
                 dc->ShowYesNoDialog("Question", "Do you like puzzles?", [] {}, [] {}, DialogShow::REPLACE_CURRENT);
         }},
        {"Message",
         [] {
             if (auto* dc = DialogController::instance.get())
                 dc->ShowOkDialog("Notice", "Everything is ready.", [] {}, DialogShow::REPLACE_CURRENT);
         }},
        {"Level complete", [] { showDialog(DialogType::Complete); }},
        {"Gift", [] { showDialog(DialogType::LevelGift); }},
    };
    // The six entries are placed from 520 down in steps of 170, the last at -330, which leaves y
    // at -500. The two screen buttons below are set from that value, at -540 and -710, so a
    // further entry would push both down by 170.
    float y = 520;
    for (auto& e : entries) {
        UiBuild::Button(screen, e.caption, e.caption, {0, y}, kButtonSize, Theme::kSecondary)->onClick.add(e.open);
        y -= 170;
    }
    eng::Ref<ScreenController> ref(sc);
    UiBuild::Button(screen, "ToPieces", "Screens and popups", {0, y - 40}, kButtonSize, Theme::kPrimary)
        ->onClick.add([ref] {
            if (ref) ref->Show("pieces");
        });
    UiBuild::Button(screen, "ToEffects", "Motion and effects", {0, y - 210}, kButtonSize, Theme::kPrimary)
        ->onClick.add([ref] {
            if (ref) ref->Show("effects");
        });
}

void buildPiecesScreen(Node* screen, ScreenController* sc) {
    eng::Ref<ScreenController> ref(sc);
    // A text field: tapped, typed into, its value shown as typed (at most 24 letters).
    eng::ui::InputField* field =
        eng::ui::makeInputField(screen, "NameField", {0, 570}, {760, 120}, Theme::kFontBody, "Your name");
    field->characterLimit = 24;
    // The popup controller is looked up at click time because registerGallery adds it after this
    // screen has been built. The name "sample" must match the entry in popupInfos.
    UiBuild::Button(screen, "OpenPopup", "Open a popup", {0, 400}, kButtonSize, Theme::kSecondary)->onClick.add([] {
        if (PopupController* pc = PopupController::Instance()) pc->Show("sample");
    });
    // The paged list: three pages of cards, dragged or stepped with the arrows.
    PagedList list = BuildPagedList(screen, "PagedList", {0, -150}, {900, 640}, 3);
    const eng::Color colours[] = {Theme::kSecondary, Theme::kPositive, Theme::kPrimary};
    // The modulo keeps the colour index inside the three-entry array if the list is given more
    // pages: a fourth page, p = 3, would take the first colour again. The captions count from 1.
    for (size_t p = 0; p < list.pages.size(); ++p) {
        Node* card = UiBuild::Panel(list.pages[p], "Card", {0, 0}, {760, 560}, colours[p % 3]);
        UiBuild::Label(card, "Caption", "Page " + std::to_string(p + 1), {0, 0}, {700, 140}, Theme::kFontTitle,
                       Theme::kTextOnColour)
            ->setFontStyle(eng::ui::FontStyle::Bold);
    }
    eng::Ref<SnapScrollRect> snap(list.snap);
    // The arrows are children of the dots node, so their x of -200 and 200 is measured from there
    // and they move along with the dots.
    UiBuild::Button(list.dots, "PreviousPage", "<", {-200, 0}, {110, 100}, Theme::kBackgroundLight)->onClick.add([snap] {
        if (snap) snap->PreviousPage();
    });
    UiBuild::Button(list.dots, "NextPage", ">", {200, 0}, {110, 100}, Theme::kBackgroundLight)->onClick.add([snap] {
        if (snap) snap->NextPage();
    });
    UiBuild::Button(screen, "BackToDialogs", "Back", {0, -700}, kButtonSize, Theme::kPrimary)->onClick.add([ref] {
        if (ref) ref->Back();
    });
}

// Builds the popup and returns it for registerGallery to list under "sample". The close button
// holds a Ref to the popup, so the component has to be added before the button is wired.
Popup* buildPopup(Node* parent) {
    Node* n = eng::Node::createUI("SamplePopup", parent);
    UiBuild::Stretch(n);
    Node* dim = eng::Node::createUI("Dim", n);
    UiBuild::Stretch(dim);
    UiBuild::AddImage(dim, Theme::kDim);
    Node* panel = UiBuild::Panel(n, "Panel", {0, 0}, {Theme::kDialogWidth, 620}, Theme::kPanel);
    UiBuild::Label(panel, "Message", "A popup fades in over the screen.", {0, 120}, {800, 200}, Theme::kFontBody,
                   Theme::kText)
        ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    auto* popup = n->addComponent<Popup>();
    popup->fadeAnimationDuration = 0.2f;
    eng::Ref<Popup> ref(popup);
    UiBuild::Button(panel, "ClosePopup", "Close", {0, -180}, {Theme::kButtonWidth, Theme::kButtonHeight},
                    Theme::kPrimary)
        ->onClick.add([ref] {
            if (ref) ref->Hide(false);
        });
    // Switched off once it is complete, so the scene opens without the popup and it stays hidden
    // until it is shown by name.
    n->setActive(false);
    return popup;
}

} // namespace

void registerGallery(eng::SceneRegistry& registry) {
    registry.add(SceneIds::kGallery, SceneIds::kGalleryName, [] {
        AddStandardSceneObjects(SceneIds::kGalleryName);
        DialogTemplates::CreateDialogLayer();
        Node* canvas = UiBuild::NewCanvas("GalleryCanvas");
        Node* bg = eng::Node::createUI("Background", canvas);
        UiBuild::Stretch(bg);
        // Kept in a variable because the effects page switches this image off while it is current;
        // otherwise it would cover the world-space sprites.
        eng::ui::Image* backdrop = UiBuild::AddImage(bg, Theme::kBackground);

        // Added before the screens are filled, since the builders below capture it in their
        // buttons and the effects page subscribes to its screen event.
        auto* sc = canvas->addComponent<ScreenController>();
        sc->homeScreenId = "dialogs";
        Node* dialogs = makeScreen(canvas, "DialogsScreen", "dialogs", "Dialogs");
        Node* pieces = makeScreen(canvas, "PiecesScreen", "pieces", "Screens and popups");
        Node* effects = makeScreen(canvas, "EffectsScreen", "effects", "Motion and effects");
        Popup* popup = buildPopup(canvas);
        buildDialogsScreen(dialogs, sc);
        buildPiecesScreen(pieces, sc);
        buildEffectsPage(effects, sc, backdrop);
        eng::Ref<ScreenController> ref(sc);
        // The effects page gets its back button here, as buildEffectsPage adds captions but no way
        // to leave. It is small and placed high, at y = 860, above the title at 760.
        UiBuild::Button(effects, "BackFromEffects", "Back", {0, 860}, {260, 90}, Theme::kPrimary)->onClick.add([ref] {
            if (ref) ref->Back();
        });
        // Read from the finished nodes: makeScreen has put a Screen on each of the three, so
        // getComponent finds it. A screen left out of this list could not be reached by its id.
        sc->screens = {eng::Ref<Screen>(dialogs->getComponent<Screen>()), eng::Ref<Screen>(pieces->getComponent<Screen>()),
                       eng::Ref<Screen>(effects->getComponent<Screen>())};
        auto* pc = canvas->addComponent<PopupController>();
        pc->popupInfos.push_back({"sample", eng::Ref<Popup>(popup)});
        UiBuild::NewEventSystem();
    });
}

} // namespace app
