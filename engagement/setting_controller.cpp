/*
 * Keeps the settings screen in step with two outside states: the stored rating flag and the
 * current language. On start the screen publishes itself and installs a refresh hook in
 * LanguageController, then brings its own widgets up to date. A language name passes through a
 * fixed table to a flag sprite name and a choice of social page. The result is kept in members,
 * and OpenInstagram later uses the link stored there.
 */
#include "engagement/setting_controller.h"

#include <array>

#include "answers/language_controller.h"
#include "engine/platform/localisation.h"
#include "engine/platform/webview.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engagement/support_mail.h"

namespace {

// One language: its localisation name, its flag sprite, and whether it uses the Russian-speaking
// page.
struct FlagRow {
    std::string_view language, sprite;
    bool russianLink;
};

// Names are compared exactly, case included. The first four rows choose the Russian-speaking page.
// The sprite of "Portuguese" is left empty because FlagSprite picks it from a stored setting.
constexpr std::array<FlagRow, 29> kFlags{{
    {"Russian", "language_rus", true},    {"Ukrainian", "language_ukr", true}, {"Hungarian", "language_hun", true},
    {"Catalan", "language_cat", true},    {"English", "language_eng", false},  {"German", "language_deu", false},
    {"French", "language_fra", false},    {"Spanish", "language_esp", false},  {"Italian", "language_ita", false},
    {"Portuguese", "", false}, // by "bra"
    {"Dutch", "language_nld", false},     {"Danish", "language_dnk", false},   {"Swedish", "language_swe", false},
    {"Norwegian", "language_nor", false}, {"Finnish", "language_fin", false},  {"Polish", "language_pol", false},
    {"Czech", "language_cze", false},     {"Slovak", "language_svk", false},   {"Croatian", "language_cro", false},
    {"Romanian", "language_rom", false},  {"Greek", "language_grc", false},    {"Turkish", "language_tur", false},
    {"Chinese", "language_chi", false},   {"Japanese", "language_jpn", false}, {"Korean", "language_kor", false},
    {"Vietnamese", "language_vnm", false}, {"Malay", "language_mys", false},  {"Indonesian", "language_idn", false},
    {"Hindi", "language_ind", false},
}};
// "Thai" is a row of the table as well, though no menu offers it.
constexpr FlagRow kThai{"Thai", "language_tha", false};

void setShown(const eng::Ref<eng::Node>& n, bool on) {
    if (eng::Node* node = n.get()) node->setActive(on);
}

// A picture under the sprite's own name first; else the shipped flag of the language.
eng::SpritePtr loadFlag(const std::string& sprite, std::string_view language) {
    // Each name is resolved before it is loaded, so a picture that does not exist is not
    // requested. For Russian the order is "language_rus", then "flags/Russian", then a null
    // sprite.
    if (eng::Resources::resolve(sprite, "png")) return eng::SpriteResources::loadSprite(sprite);
    const std::string shipped = "flags/" + std::string(language);
    if (eng::Resources::resolve(shipped, "png")) return eng::SpriteResources::loadSprite(shipped);
    return nullptr;
}

} // namespace

// On an unknown name `russianLink` is left as it was, so the caller must initialise it and test
// the returned name first.
std::string SettingController::FlagSprite(std::string_view languageName, bool& russianLink) {
    if (languageName == kThai.language) {
        russianLink = false;
        return std::string(kThai.sprite);
    }
    for (const FlagRow& row : kFlags) {
        if (row.language != languageName) continue;
        russianLink = row.russianLink;
        // Decided before the row's own sprite is used: a nonzero setting gives "language_bra",
        // zero or no setting "language_prt".
        if (row.language == "Portuguese")
            return eng::Prefs::getInt(LanguageController::kBrazilKey, 0) != 0 ? "language_bra" : "language_prt";
        return std::string(row.sprite);
    }
    return "";
}

void SettingController::onStart() {
    instance = this;
    eng::Ref<SettingController> self(this);
    // The hook is static and can be called after this screen is gone, so it holds a checked
    // reference instead of a plain pointer.
    LanguageController::CheckLanguageButton = [self] {
        if (SettingController* s = self.get()) s->CheckLanguageButton();
    };
    CheckRate();
    CheckLanguageButton();
}

void SettingController::onDestroy() {
    // A newer settings screen has already put its own hook in place, so an older one clears it
    // only while it is still the current instance.
    if (instance.get() == this) LanguageController::CheckLanguageButton = nullptr;
}

void SettingController::CheckRate() {
    // A missing key reads 0 and counts as not rated. This method only locks the button; it never
    // enables it again.
    if (eng::Prefs::getInt(kRatedKey, 0) != 1) return;
    if (eng::Node* n = rateButton.get())
        if (auto* b = n->getComponent<eng::ui::Button>()) b->setInteractable(false);
    setShown(iconButton, false);
    setShown(textIfCanRate, false);
    setShown(textIfCanNotRate, true);
}

void SettingController::CheckLanguageButton() {
    const std::string language = eng::platform::Localisation::get().currentLanguage();
    bool russian = false;
    const std::string sprite = FlagSprite(language, russian);
    // Leaves before any member is written, so the flag and link of the last known language stay
    // together.
    if (sprite.empty()) return;
    if (sprite != languageSprite) eng::log::info("[SettingController] flag " + sprite);
    // Records the name even when no picture is found for it; the log line above therefore appears
    // only when the name changes.
    languageSprite = sprite;
    if (eng::ui::Image* icon = language_icon.get()) icon->setSprite(loadFlag(sprite, language));
    instagramLink = russian ? instagramLink_RUS : instagramLink_ENG;
}

void SettingController::OpenInstagram() {
    if (instagramLink.empty()) {
        eng::log::info("[SettingController] no social page for this language yet");
        return;
    }
    eng::platform::WebView::open(instagramLink);
}

void SettingController::OpenSupport() { SupportMail::Open(); }
