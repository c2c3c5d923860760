/*
 * Describes three dialogs as templates whose lambdas fill a root node when the template is built.
 * Each follows the same path: a frame, a title, the dialog component, the content and a close
 * button. The component has to exist before the buttons, because their handlers keep a reference
 * to it. Terms supply the texts, with the English strings here as fallbacks.
 */
#include "engagement/small_dialogs.h"

#include "engine/ui/text.h"
#include "framework/buttons.h"
#include "framework/dialog_templates.h"
#include "framework/theme.h"
#include "shell/information.h"

namespace EngagementDialogs {

namespace {

using namespace DialogTemplates;

// Adds the wrapped message, 780 wide, at height `y` of the panel; the caller chooses a box tall
// enough for its text.
eng::ui::Text* body(const Frame& f, const char* term, const char* fallback, float y, float height) {
    auto* t = TermText(f.panel, "Message", term, fallback, Theme::kFontBody, {0, y}, {780, height}, Theme::kText);
    t->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    return t;
}

// The click sound plays first and does not depend on the dialog; closing is skipped when the
// dialog is already gone.
void closeButton(const Frame& f, Dialog* d, float y) {
    eng::Ref<Dialog> ref(d);
    TermButton(f.panel, "OkButton", "button_ok", "OK", Theme::kPrimary, {0, y}, {Theme::kButtonWidth, Theme::kButtonHeight})
        ->onClick.add([ref] {
            PlayButtonClick();
            if (Dialog* dialog = ref.get()) dialog->Close();
        });
}

} // namespace

// The template name and the class share the spelling "RegistationDialog"; code that looks the
// template up by name has to use it unchanged.
eng::Template Registration() {
    return eng::Template("RegistationDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 720, "Community", false);
        TermTitle(f, "community_title", "Community");
        auto* d = AddDialog<RegistationDialog>(f);
        body(f, "community_message", "Playing with friends online is coming soon. Stay tuned!", 60, 260);
        closeButton(f, d, -220);
    });
}

eng::Template DeleteData() {
    return eng::Template("DeleteDataDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 820, "Delete my data", false);
        TermTitle(f, "delete_data_title", "Delete my data");
        // This dialog needs no behaviour beyond closing, so it uses the plain Dialog class.
        auto* d = AddDialog<Dialog>(f);
        body(f, "delete_data_message",
             "The game keeps your progress only on this device. Reset progress deletes it; to ask about the data "
             "our ads use, write to our support.",
             70, 380);
        closeButton(f, d, -270);
    });
}

eng::Template Information() {
    return eng::Template("InformationDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 1320, "Information", false);
        TermTitle(f, "info_title", "Information");
        auto* d = AddDialog<InformationController>(f);
        eng::Ref<InformationController> ref(d);
        const eng::Vector2 size{720, Theme::kButtonHeight - 24};
        // `open` is a plain function pointer, which works because the lambdas in the table capture
        // nothing; they receive the controller as an argument.
        struct Row {
            const char* name;
            const char* term;
            const char* fallback;
            void (*open)(InformationController&);
        };
        const Row rows[] = {
            {"PrivacyButton", "privacy_policy_title", "Privacy Policy", [](InformationController& c) { c.OpenPrivacyPolicy(); }},
            {"TermsButton", "terms_link", "Read the Terms of Use", [](InformationController& c) { c.OpenTermsOfUse(); }},
            {"ResetButton", "settings_reset", "Reset progress", [](InformationController& c) { c.OpenClearAllPreffs(); }},
            {"DeleteDataButton", "delete_data_title", "Delete my data",
             [](InformationController& c) { c.OpenDeleteMyPersonalInfo(); }},
            {"FontLicence1", "font_licence_1", "Font licence (CC BY-ND 3.0)", [](InformationController& c) { c.OpenFontLicense(0); }},
            {"FontLicence2", "font_licence_2", "Font licence (SIL OFL)", [](InformationController& c) { c.OpenFontLicense(1); }},
        };
        // The six rows stand at 400, 250, 100, -50, -200 and -350. The loop leaves y at -500, so
        // the close button lands at -520 and moves down by itself when a row is added; the frame
        // height of 1320 does not grow with it.
        float y = 400;
        for (const Row& r : rows) {
            // The pointer is copied because `rows` is a local array that ends with the build,
            // while the click handler lives on.
            auto open = r.open;
            TermButton(f.panel, r.name, r.term, r.fallback, Theme::kSecondary, {0, y}, size)->onClick.add([ref, open] {
                PlayButtonClick();
                if (InformationController* c = ref.get()) open(*c);
            });
            y -= 150;
        }
        closeButton(f, d, y - 20);
    });
}

} // namespace EngagementDialogs
