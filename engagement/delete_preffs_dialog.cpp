/*
 * Asks for confirmation and then wipes the player's progress while carrying a few settings across.
 * DeletePreffs works in a fixed order: read what must survive, delete the preferences and the save
 * file, reset the progress held in memory, write the kept values back, then turn the same dialog
 * into its success view. The template fills the node references that this last step relies on.
 */
#include "engagement/delete_preffs_dialog.h"

#include <string>

#include "engine/platform/localisation.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/buttons.h"
#include "framework/dialog_templates.h"
#include "framework/localized_text.h"
#include "framework/progress_reset.h"
#include "framework/theme.h"

namespace {

void showTerm(const eng::Ref<eng::Node>& node, const char* term, const char* fallback) {
    eng::Node* n = node.get();
    if (!n) return;
    // Localised labels get the new term itself, not just new text, so a later Refresh looks up the
    // success message and not the old question. A node with only a plain Text takes the looked-up
    // string once.
    if (auto* lt = n->getComponent<LocalizedText>()) {
        lt->term = term;
        lt->fallback = fallback;
        lt->Refresh();
    } else if (auto* t = n->getComponent<eng::ui::Text>()) {
        t->setText(LocalizedText::Lookup(term, fallback));
    }
}

void disableAndHide(const eng::Ref<eng::Node>& node) {
    eng::Node* n = node.get();
    if (!n) return;
    if (auto* b = n->getComponent<eng::ui::Button>()) b->setInteractable(false);
    n->setActive(false);
}

} // namespace

void DeletePreffsDialog::DeletePreffs() {
    auto& loc = eng::platform::Localisation::get();
    // All four values are read before the first deletion, as they live in or depend on the
    // preferences that deleteAll clears. A missing number is read as 0 and is later written back
    // as 0.
    const std::string languageName = loc.currentLanguage();
    const std::string languageCode = loc.currentCode();
    const int32_t languageNumber = eng::Prefs::getInt(kLanguageNumberKey, 0);
    const int32_t rated = eng::Prefs::getInt(kRatedKey, 0);

    eng::Prefs::deleteAll();
    const std::string savePath = ProgressReset::SaveFilePath();
    // A failed deletion is only logged; the reset carries on and the success view still shows.
    if (!eng::files::deleteFile(savePath)) eng::log::warning("[DeletePreffsDialog] the save file could not be deleted");
    eng::Prefs::deleteAll();
    // Has to follow the second deleteAll, which would erase the value again.
    eng::Prefs::setInt(kRatedKey, rated);
    // Current gives null when no progress target is registered; there is then nothing in memory to
    // reset.
    if (ProgressResetTarget* target = ProgressReset::Current()) target->ResetProgress(ProgressReset::kCoinsAfterReset);
    loc.setLanguageAndCode(languageName, languageCode, true, false);
    eng::Prefs::setInt(kLanguageNumberKey, languageNumber);

    showTerm(text_1, "successfull_delete_preffs", "All progress has been deleted.");
    showTerm(text_2, "successfull_delete_restart", "Restart the game to play from the beginning.");
    showTerm(youSureTitle, "success_title", "Success!");
    // The button is made non-interactable as well as hidden, so showing its node again would not
    // by itself let the reset be started a second time.
    disableAndHide(okButton);
    disableAndHide(closeButton);
}

eng::Template DeletePreffsDialog::Template() {
    return eng::Template("DeletePreffsDialog", [](eng::Node& root) {
        using namespace DialogTemplates;
        Frame f = BuildFrame(root, 820, "Are you sure?", false);
        TermTitle(f, "reset_title", "Are you sure?");
        auto* d = AddDialog<DeletePreffsDialog>(f);
        d->youSureTitle = f.title;
        // Builds one wrapped line of the message and returns its node, which DeletePreffs later
        // needs to replace the text. The lines are 160 apart and 150 high, so they do not overlap.
        auto line = [&](const char* name, const char* term, const char* fallback, float y) {
            auto* t = TermText(f.panel, name, term, fallback, Theme::kFontBody, {0, y}, {780, 150}, Theme::kText);
            t->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
            return &t->node();
        };
        d->text_1 = line("Text1", "reset_message", "All your progress will be deleted.", 150);
        d->text_2 = line("Text2", "reset_message_2", "This cannot be undone.", -10);
        const eng::Vector2 size{360, Theme::kButtonHeight};
        // Both handlers go through this reference, so a click after the dialog is destroyed only
        // plays the sound.
        eng::Ref<DeletePreffsDialog> ref(d);
        auto* ok = TermButton(f.panel, "OkButton", "button_yes", "Yes", Theme::kNegative, {-200, -270}, size);
        ok->onClick.add([ref] {
            PlayButtonClick();
            if (DeletePreffsDialog* dialog = ref.get()) dialog->DeletePreffs();
        });
        auto* no = TermButton(f.panel, "CloseButton", "button_no", "No", Theme::kSecondary, {200, -270}, size);
        no->onClick.add([ref] {
            PlayButtonClick();
            if (DeletePreffsDialog* dialog = ref.get()) dialog->Close();
        });
        d->okButton = &ok->node();
        d->closeButton = &no->node();
    });
}
