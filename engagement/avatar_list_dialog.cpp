/*
 * Shows a grid of avatar pictures in a dialog and puts the chosen one on the score zone's icon.
 * AddToJournal builds that zone on the leaderboard card and registers the dialog template with the
 * controller. A click on the icon asks the current DialogController for the dialog, which on start
 * looks the icon's image up by its scene path; each cell then passes its number on to that image.
 * The two halves meet only through that path, so node names and path must change together.
 */
#include "engagement/avatar_list_dialog.h"

#include "engine/render/sprite_resources.h"
#include "engine/util/log.h"
#include "framework/buttons.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

void AvatarListDialog::onStart() {
    Dialog::onStart();
    // The search runs once, at start, so the score zone has to exist by then. If it does not, the
    // dialog still opens, and RefreshAvatar returns early on each choice.
    eng::Node* icon = eng::findByName(kAvatarIconPath);
    My_Avatar = icon ? icon->getComponent<eng::ui::Image>() : nullptr;
    if (!My_Avatar.get()) eng::log::warning(std::string("[AvatarListDialog] no avatar image at ") + kAvatarIconPath);
}

void AvatarListDialog::Try_Avatar_Free(int index) {
    currentAvatar = index;
    RefreshAvatar();
}

void AvatarListDialog::Try_Avatar_Paid(int index) {
    currentAvatar = index;
    RefreshAvatar();
}

std::string AvatarListDialog::PicturePath(int index) { return "avatars/avatar_" + std::to_string(index); }

void AvatarListDialog::RefreshAvatar() {
    eng::log::info("---REFRESH AVATAR");
    eng::ui::Image* image = My_Avatar.get();
    if (!image) return;
    if (eng::SpritePtr picture = eng::SpriteResources::loadSprite(PicturePath(currentAvatar))) {
        image->setSprite(picture);
        // White removes any tint: AddToJournal colours the icon when the default picture is
        // missing, and that colour would otherwise stay on the chosen picture.
        image->setColor(eng::Color{1, 1, 1, 1});
    }
}

eng::Template AvatarListDialog::Template() {
    return eng::Template("AvatarListDialog", [](eng::Node& root) {
        using namespace DialogTemplates;
        Frame f = BuildFrame(root, 1000, "Choose an avatar", false);
        TermTitle(f, "avatar_list_title", "Choose an avatar");
        auto* d = AddDialog<AvatarListDialog>(f);
        d->dialogType = DialogType::AvatarList;
        // The click handlers hold this reference instead of the raw pointer and test it on each
        // click, so a dialog that is gone is not called.
        eng::Ref<AvatarListDialog> ref(d);
        constexpr float kCell = 240;
        for (int i = 0; i < kAvatars; ++i) {
            // Three cells to a row, centred on the middle column. Cell 4 has column 1 and row 1,
            // so it sits at x = 0 and y = 150 - 240 = -90. The row needs the integer division i /
            // 3 before the conversion to float.
            const float x = (float(i % 3) - 1) * kCell;
            const float y = 150 - float(i / 3) * kCell;
            eng::Node* cell = eng::Node::createUI("Avatar" + std::to_string(i), f.panel);
            UiBuild::Place(cell, {x, y}, {200, 200});
            auto* image = cell->addComponent<eng::ui::Image>();
            if (eng::SpritePtr picture = eng::SpriteResources::loadSprite(PicturePath(i))) image->setSprite(picture);
            else image->setColor(Theme::kLocked);
            auto* button = cell->addComponent<eng::ui::Button>();
            button->setTargetGraphic(image);
            button->onClick.add([ref, i] {
                PlayButtonClick();
                if (AvatarListDialog* dd = ref.get()) dd->Try_Avatar_Free(i);
            });
        }
        eng::ui::Button* done = DialogTemplates::TermButton(f.panel, "CloseButton", "button_close", "Close",
                                                            Theme::kSecondary, {0, -360},
                                                            {Theme::kButtonWidth, Theme::kButtonHeight});
        done->onClick.add([ref] {
            PlayButtonClick();
            if (AvatarListDialog* dd = ref.get()) dd->Close();
        });
    });
}

namespace AvatarList {

eng::Node* AddToJournal(const Journal::Built& journal, DialogController* dialogs) {
    // Without a journal controller or a leaderboard card nothing is built, the dialog is not
    // registered, and the caller gets null.
    eng::Node* card = journal.controller ? journal.controller->leaderboard_ui.get() : nullptr;
    if (!card) return nullptr;
    if (dialogs) {
        // The slot is indexed by the dialog type, so the list must be longer than that number.
        // Growing it to the full type count leaves the entries already there in place.
        if (dialogs->baseDialogs.size() <= size_t(DialogType::AvatarList))
            dialogs->baseDialogs.resize(size_t(kDialogTypeCount));
        dialogs->baseDialogs[size_t(DialogType::AvatarList)] = AvatarListDialog::Template();
    }
    // This name and "icon" below are the last two parts of kAvatarIconPath; renaming either leaves
    // the dialog without its image.
    eng::Node* zone = eng::Node::createUI("myScoreZone", card);
    UiBuild::Place(zone, {0, 360}, {840, 220});
    UiBuild::AddPanel(zone, Theme::kPanelShade)->raycastTarget = false;

    eng::Node* icon = eng::Node::createUI("icon", zone);
    UiBuild::Place(icon, {-300, 0}, {180, 180});
    auto* image = icon->addComponent<eng::ui::Image>();
    if (eng::SpritePtr picture = eng::SpriteResources::loadSprite(AvatarListDialog::PicturePath(0))) {
        image->setSprite(picture);
    } else {
        image->setSprite(Theme::Circle());
        image->setColor(Theme::kSecondary);
    }
    auto* button = icon->addComponent<eng::ui::Button>();
    button->setTargetGraphic(image);
    button->onClick.add([] {
        PlayButtonClick();
        // The controller is looked up at the click, not captured, so the button uses whichever
        // instance is current and does nothing when there is none.
        if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(int(DialogType::AvatarList));
    });

    auto* caption = UiBuild::Label(zone, "Caption", "", {110, 0}, {560, 200}, Theme::kFontBody, Theme::kText);
    caption->setAlignment(eng::ui::TextAnchor::MiddleLeft);
    caption->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    LocalizedText::Attach(caption->node(), "avatar_choose_hint", "Tap your picture to choose an avatar");
    // Moves the card's note, if it has one, below the zone that now takes the upper part of the
    // card.
    if (eng::Node* note = card->find("Note")) note->setAnchoredPosition({0, -120});
    return zone;
}

} // namespace AvatarList
