/*
 * Opens the terms page, records the player's agreement and builds the dialog that offers both. The
 * template closure fills the shared dialog frame and ties the two buttons to the component on it:
 * the link leads to the web view, while agreeing writes three preferences and then closes the
 * dialog. The preference store is what carries the agreement on, since HasAgreed answers from it
 * alone.
 */
#include "shell/terms_dialog.h"


#include "answers/answer_base.h"
#include "engine/platform/localisation.h"
#include "engine/platform/webview.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "framework/dialogs.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/dialog_templates.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/data_container.h"

// ---- the dialog ----

void FirstTimeDialog::OpenTermsOfUse() {
    // The built-in address is the fallback; a live DataContainer replaces it, even when its own
    // address is empty.
    std::string url = DataContainer::kDefaultTermsOfUseURL;
    if (DataContainer* dc = DataContainer::instance.get())
        url = dc->TermsOfUseURL;
    else
        eng::log::warning("[FirstTimeDialog] no DataContainer in the scene; opening the default terms page");
    eng::platform::WebViewOptions options;
    options.title = InterfaceTerms::Term("terms_title", "Terms of Use");
    // A refused address (not https, malformed, empty) is logged by the web view itself.
    eng::platform::WebView::open(url, options);
}

void FirstTimeDialog::AgreeTermsOfUse() {
    const std::string code = eng::platform::Localisation::get().currentCode();
    // The flag that HasAgreed reads is written last, after both language values.
    eng::Prefs::setString(kFirstLanguageCodeKey, code);
    eng::Prefs::setInt(kLanguageNumberKey, AnswerBase::LanguageForCode(code));
    eng::Prefs::setInt(kFirstLaunchKey, 1);
}

// An absent key reads 0, so a fresh install counts as not agreed; no value but 1 counts as
// agreement.
bool FirstTimeDialog::HasAgreed() { return eng::Prefs::getInt(kFirstLaunchKey, 0) == 1; }

// ---- the template ----

namespace TermsDialog {

namespace {

constexpr float kPanelHeight = 920;
constexpr float kLinkHeight = 110;

// D is deduced from both the pointer and the method, so the two must name the same class. That is
// why binding Dialog::Close below needs the cast to Dialog. The listener holds a Ref instead of
// the raw pointer.
template <class D>
void onClick(eng::ui::Button* b, D* d, void (D::*method)()) {
    b->onClick.add(eng::bind(eng::Ref<D>(d), method));
}

} // namespace

eng::Template Template() {
    return eng::Template("FirstTimeDialog", [](eng::Node& root) {
        using DialogTemplates::Frame;
        Frame f = DialogTemplates::BuildFrame(root, kPanelHeight, InterfaceTerms::Term("terms_title", "Terms of Use"), true);
        auto* d = DialogTemplates::AddDialog<FirstTimeDialog>(f);
        const float inner = Theme::kDialogWidth - 2 * Theme::kMargin;

        // The message sits between the title and the two controls at the bottom.
        UiBuild::Place(f.message, {0, 70}, {inner, 300});
        LocalizedText::Show(*f.message, "terms_message",
                            "Welcome! Please read and accept our Terms of Use to start playing.");
        if (f.title) LocalizedText::Show(*f.title, "terms_title", "Terms of Use");

        // Positions count from the panel's centre: a height of 920 puts the bottom edge at -460,
        // and the margin lifts the agree button off it. The link's centre then lies half a button,
        // a gap of 32 and half a link (55) higher.
        const float bottom = -kPanelHeight / 2 + Theme::kMargin;
        const float agreeY = bottom + Theme::kButtonHeight / 2;
        const float linkY = agreeY + Theme::kButtonHeight / 2 + 32 + kLinkHeight / 2;

        auto* link = UiBuild::TermButton(f.panel, "TermsLink", "terms_link", "Read the Terms of Use",
                                     {0, linkY}, {inner - 80, kLinkHeight}, Theme::kPanelShade);
        // A link, not a second call to action: quiet panel, coloured text.
        if (eng::Node* labelNode = link->node().find("Label")) {
            auto* label = labelNode->getComponent<eng::ui::Text>();
            label->setFontSize(Theme::kFontSmall + 4);
            label->setColor(Theme::kSecondary);
        }
        link->onClick.add([] { DialogServices::PlayButton(); });
        onClick(link, d, &FirstTimeDialog::OpenTermsOfUse);

        auto* agree = UiBuild::TermButton(f.panel, "AgreeButton", "terms_agree", "I agree", {0, agreeY},
                                      {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPositive);
        agree->onClick.add([] { DialogServices::PlayButton(); });
        onClick(agree, d, &FirstTimeDialog::AgreeTermsOfUse);
        // The agreement is stored before the dialog starts to close.
        onClick(agree, static_cast<Dialog*>(d), &Dialog::Close);
    });
}

} // namespace TermsDialog
