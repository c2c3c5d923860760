/*
 * Prepares the start scene in two phases and then watches the back key each frame. Creation sets
 * the run-wide options and fills the reward badge; the start phase deals with the terms dialog and
 * the logo caption. The caption size comes from one table with two ways in: by language code on
 * the first run, by stored language number afterwards. A missing badge, caption or dialog manager
 * is logged and the remaining steps still run.
 */
#include "shell/first_scene_controller.h"

#include <array>
#include <string>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/cutils_prefs.h"
#include "framework/dialog_controller.h"
#include "framework/dialogs.h"
#include "shell/terms_dialog.h"

#ifdef MENAGERIE_DEVELOPMENT
#include "framework/ad_service.h"
#endif

eng::Ref<FirstSceneController> FirstSceneController::instance;

namespace {

struct CaptionRow {
    std::string_view code;
    int size;
};

// Row n is language number n. No language button stores 14; its row serves the code "th".
constexpr std::array<CaptionRow, 30> kCaptionSizes = {{
    {"en", 45}, {"vi", 35}, {"el", 50}, {"da", 30}, {"id", 60}, {"es", 45}, {"it", 50}, {"ko", 60},
    {"ms", 23}, {"de", 30}, {"nl", 50}, {"nb", 45}, {"pt", 50}, {"ru", 23}, {"th", 50}, {"tr", 43},
    {"fi", 45}, {"fr", 47}, {"sv", 47}, {"ja", 60}, {"uk", 50}, {"zh", 70}, {"cs", 55}, {"pl", 55},
    {"ca", 45}, {"hr", 50}, {"hi", 45}, {"hu", 45}, {"ro", 55}, {"sk", 55},
}};

} // namespace

// Matches the whole code exactly: "pt" gives 50, while a longer form such as "pt-BR" finds no row
// and leaves the caption as it is.
std::optional<int> FirstSceneController::CaptionSizeForCode(std::string_view code) {
    for (const CaptionRow& row : kCaptionSizes)
        if (row.code == code) return row.size;
    return std::nullopt;
}

// The range is checked before the cast, because a negative number would become a huge index.
// Number 5 gives 45, the "es" row; 30 gives none.
std::optional<int> FirstSceneController::CaptionSizeForLanguage(int language) {
    if (language < 0 || language >= int(kCaptionSizes.size())) return std::nullopt;
    return kCaptionSizes[size_t(language)].size;
}

// ---- lifecycle ----

void FirstSceneController::onCreate() {
    instance = this;
    eng::App::setTargetFrameRate(kFrameRate);
    eng::SecurePrefs::setCipher(true);
    // The mark is set only where it is missing, while the version strings below are set again at
    // each creation.
    if (!CUtils::IsGameInitialzied()) CUtils::SetInitGame();
    CUtils::SetAndroidVersion(eng::App::version()); // the one version number of the build
    CUtils::SetIOSVersion(kIOSVersion);
    CheckForNotGrabedAc();
}

void FirstSceneController::onStart() {
    CheckIfWeAgreedToTerms();
    // An absent flag reads 0 and leads to CheckFirstLogo, which stores 1, so the next start goes
    // by the language number instead.
    if (eng::Prefs::getInt(kFirstLaunchLogoKey, 0) == 1)
        CheckLogoText();
    else
        CheckFirstLogo();
}

void FirstSceneController::onUpdate() {
    if (!eng::Input::getKeyDown(eng::Key::Back)) return;
    // An open dialog takes the key for itself and closes.
    if (DialogController* dc = DialogController::instance.get(); dc && dc->IsDialogShowing()) return;
    // A panel counts only if its parents are active too; one left on under a switched-off parent
    // does not hold back the quit question. Empty references are skipped.
    for (const eng::Ref<eng::Node>& panel : panels)
        if (eng::Node* n = panel.get(); n && n->activeInHierarchy()) return;
    if (QuitGame* quit = QuitGame::instance.get())
        quit->ShowConfirmDialog();
    else
        eng::log::warning("[FirstSceneController] no QuitGame in the scene; the back key does nothing");
}

// ---- steps ----

void FirstSceneController::CheckForNotGrabedAc() {
    const int32_t n = eng::Prefs::getInt(kNotGrabbedKey, 0);
    // A count of 0 does not switch the badge off; it stays as the scene set it.
    if (n == 0) {
        eng::log::info("there is no UNGRABED achievements");
        return;
    }
    // The reward code can take the count below zero; the stored count is shown as it is.
    if (eng::ui::Text* t = addition_text.get())
        t->setText(std::to_string(n));
    else
        eng::log::warning("[FirstSceneController] the reward badge has no label");
    eng::log::info("number of achievements to grab is " + std::to_string(n));
    if (eng::Node* badge = addition.get())
        badge->setActive(true);
    else
        eng::log::warning("[FirstSceneController] no reward badge in the scene");
}

void FirstSceneController::CheckIfWeAgreedToTerms() {
    if (FirstTimeDialog::HasAgreed()) {
        eng::log::info("its not our first time here");
        return;
    }
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(DialogType::FirstTime, DialogShow::OVER_CURRENT);
    else
        eng::log::warning("[FirstSceneController] no dialog manager in the scene; the terms dialog is not shown");
}

void FirstSceneController::CheckFirstLogo() {
    // Set first, so this path runs once per installation whatever happens below.
    eng::Prefs::setInt(kFirstLaunchLogoKey, 1);
    const std::string& code = eng::platform::Localisation::get().currentCode();
    // Without a code the scene's font size stays for this run; the flag is already stored, so the
    // next start uses the language number.
    if (code.empty()) return;
    if (auto size = CaptionSizeForCode(code)) SetCaptionSize(*size);
}

void FirstSceneController::CheckLogoText() {
    // An absent language number reads 0, the "en" row, so the caption then gets size 45.
    if (auto size = CaptionSizeForLanguage(eng::Prefs::getInt(kLanguageNumberKey, 0))) SetCaptionSize(*size);
}

// Both lookups end here and call it only with a size they found, so an unknown language never
// changes the font.
void FirstSceneController::SetCaptionSize(int size) {
    if (eng::ui::Text* t = logo_text_1.get())
        t->setFontSize(size);
    else
        eng::log::warning("[FirstSceneController] no logo caption in the scene");
}

// ---- development-only ad test handlers ----

#ifdef MENAGERIE_DEVELOPMENT

void FirstSceneController::TextBasicAdsFunction() {
    eng::log::info(kSeparator);
    eng::log::info("test basic ads function");
    AdService::Current().Ads_Check();
    eng::log::info(kSeparator);
}

void FirstSceneController::TextRewardedVideoFunction() {
    eng::log::info(kSeparator);
    eng::log::info("test rewarded video function");
    AdService::Current().ShowRewardBasedVideo();
    eng::log::info(kSeparator);
}

void FirstSceneController::TestRemoveAdsFunction() {
    eng::log::info(kSeparator);
    eng::log::info("test remove ads function");
    // Only stores the flag; unlike the two handlers above it makes no call to the ad service.
    eng::Prefs::setInt(kRemoveAdsKey, 1);
    eng::log::info(kSeparator);
}

#endif
