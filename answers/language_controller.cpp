/*
 * Switches the interface language from a menu of 30 choices and marks the current one. A click on
 * a button made by LanguageMenu::Build calls SwitchTo, which sets the language in the localisation
 * service, stores the language number and the bra value in the preferences, and then calls Check.
 * Check reads the language and bra back and shows or hides the markers to match. The rows of
 * kChoices, the marker list in MarkerAt and the button positions all share one index, the menu
 * order.
 */
#include "answers/language_controller.h"

#include <algorithm>

#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

using Choice = LanguageController::Choice;

// The position in this list is not the language number: position 13 (Brazil) gives number 12 and
// position 14 (Russian) gives 13, while the other positions equal their numbers. Moving a row
// means changing the marker list, the Switch_to_ indexes and the two constants below as well.
constexpr std::array<Choice, LanguageController::kChoiceCount> kChoices{{
    {"Switch_to_English", "en", 0, "English"},
    {"Switch_to_Vietnamese", "vi", 0, "Tiếng Việt"},
    {"Switch_to_Greek", "el", 0, "Ελληνικά"},
    {"Switch_to_Danish", "da", 0, "Dansk"},
    {"Switch_to_Indonesian", "id", 0, "Bahasa Indonesia"},
    {"Switch_to_Spanish", "es", 0, "Español"},
    {"Switch_to_Italian", "it", 0, "Italiano"},
    {"Switch_to_Korean", "ko", 0, "한국어"},
    {"Switch_to_Malay", "ms", 0, "Bahasa Melayu"},
    {"Switch_to_German", "de", 0, "Deutsch"},
    {"Switch_to_Dutch", "nl", 0, "Nederlands"},
    {"Switch_to_Norwegian", "nb", 0, "Norsk"},
    {"Switch_to_Portuguese", "pt", 0, "Português"},
    {"Switch_to_Thai", "pt", 1, "Português (Brasil)"},
    {"Switch_to_Russian", "ru", 0, "Русский"},
    {"Switch_to_Turkish", "tr", 0, "Türkçe"},
    {"Switch_to_Finnish", "fi", 0, "Suomi"},
    {"Switch_to_French", "fr", 0, "Français"},
    {"Switch_to_Swedish", "sv", 0, "Svenska"},
    {"Switch_to_Japanese", "ja", 0, "日本語"},
    {"Switch_to_Ukrainian", "uk", 0, "Українська"},
    {"Switch_to_Chinese", "zh", 0, "中文"},
    {"Switch_to_Czech", "cs", 0, "Čeština"},
    {"Switch_to_Polish", "pl", 0, "Polski"},
    {"Switch_to_Catalan", "ca", 0, "Català"},
    {"Switch_to_Croatian", "hr", 0, "Hrvatski"},
    {"Switch_to_Hindi", "hi", 0, "हिन्दी"},
    {"Switch_to_Hungarian", "hu", 0, "Magyar"},
    {"Switch_to_Romanian", "ro", 0, "Română"},
    {"Switch_to_Slovak", "sk", 0, "Slovenčina"},
}};

// Positions in kChoices, not language numbers. The two rows share their code, name and number, so
// Check needs the positions to tell them apart by bra.
constexpr int kPortugal = 12;
constexpr int kBrazil = 13;

} // namespace

const std::array<Choice, LanguageController::kChoiceCount>& LanguageController::Choices() { return kChoices; }

// The list follows kChoices, not the order in which the members are declared. An index out of
// range is clamped, so -1 gives the english marker and 30 the slovak one. The result is a
// reference because Build assigns through it.
eng::Ref<eng::Node>& LanguageController::MarkerAt(int i) {
    static const std::array<eng::Ref<eng::Node> LanguageController::*, kChoiceCount> kMarkers{
        &LanguageController::english_button,   &LanguageController::vietnamese_button,
        &LanguageController::greek_button,     &LanguageController::danish_button,
        &LanguageController::indonesian_button, &LanguageController::spanish_button,
        &LanguageController::italian_button,   &LanguageController::korean_button,
        &LanguageController::malay_button,     &LanguageController::german_button,
        &LanguageController::dutch_button,     &LanguageController::norwegian_button,
        &LanguageController::portuguese_button, &LanguageController::thai_button,
        &LanguageController::russian_button,   &LanguageController::turkish_button,
        &LanguageController::finnish_button,   &LanguageController::french_button,
        &LanguageController::swedish_button,   &LanguageController::japanese_button,
        &LanguageController::ukrainian_button, &LanguageController::chinese_button,
        &LanguageController::czech_button,     &LanguageController::polish_button,
        &LanguageController::catalan_button,   &LanguageController::croatian_button,
        &LanguageController::hindi_button,     &LanguageController::hungarian_button,
        &LanguageController::romanian_button,  &LanguageController::slovak_button,
    };
    return this->*kMarkers[size_t(std::clamp(i, 0, kChoiceCount - 1))];
}

// Check comes last because it reads back the values set here. bra is written for each choice, not
// just for Portuguese: if it were left alone, going from Brazilian to European Portuguese would
// keep the 1 and mark the wrong button.
void LanguageController::SwitchTo(int i) {
    if (i < 0 || i >= kChoiceCount) {
        eng::log::warning("LanguageController: no language button " + std::to_string(i));
        return;
    }
    const Choice& c = kChoices[size_t(i)];
    eng::platform::Localisation::get().setLanguageAndCode(std::string(c.name()), std::string(c.code), true, false);
    eng::Prefs::setInt(kLanguageKey, c.number());
    eng::Prefs::setInt(kBrazilKey, c.bra);
    Check();
}

// The hook may be empty, and a marker that was not set is skipped, so this also works without the
// settings screen or with only some buttons present.
void LanguageController::Check() {
    if (CheckLanguageButton) CheckLanguageButton();
    const std::string current = eng::platform::Localisation::get().currentLanguage();
    const int bra = eng::Prefs::getInt(kBrazilKey, 0);
    for (int i = 0; i < kChoiceCount; ++i) {
        eng::Node* marker = MarkerAt(i).get();
        if (!marker) continue;
        bool on = current == kChoices[size_t(i)].name();
        // Both Portuguese rows match the same language name, so bra decides between them. With no
        // stored value it reads as 0 and the European row is marked.
        if (i == kPortugal) on = on && bra == 0;
        if (i == kBrazil) on = on && bra == 1;
        marker->setActive(on);
    }
}

void LanguageController::onStart() {
    eng::log::info("language - " + eng::platform::Localisation::get().currentLanguage());
    Check();
}

namespace LanguageMenu {

// Lays the buttons out row by row in two columns: choice 0 sits at (-250, 690), choice 1 at (250,
// 690), and choice 29 at y = 690 - 14 * 104 = -766. The spacing leaves gaps of 30 across and 12
// down. The markers are not hidden here; that is left to Check.
LanguageController* Build(eng::Node* parent, std::function<void()> onChosen) {
    auto* controller = parent->addComponent<LanguageController>();
    eng::Ref<LanguageController> ref(controller);
    constexpr float kWidth = 470, kHeight = 92, kGapX = 500, kGapY = 104, kTop = 690;
    for (int i = 0; i < LanguageController::kChoiceCount; ++i) {
        const auto& c = LanguageController::Choices()[size_t(i)];
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * kGapX;
        const float y = kTop - float(i / 2) * kGapY;
        eng::ui::Button* b = UiBuild::Button(parent, std::string(c.handler), std::string(c.nativeName), {x, y},
                                             {kWidth, kHeight}, Theme::kPanel);
        if (auto* label = b->node().find("Label"))
            if (auto* t = label->getComponent<eng::ui::Text>()) t->setColor(Theme::kText);
        // The marker: a small filled circle on the button's left edge.
        eng::Node* marker = eng::Node::createUI("Marker", &b->node());
        UiBuild::Place(marker, {-kWidth / 2 + 40, 0}, {30, 30});
        auto* dot = marker->addComponent<eng::ui::Image>();
        dot->setSprite(Theme::Circle());
        dot->setColor(Theme::kPrimary);
        controller->MarkerAt(i) = eng::Ref<eng::Node>(marker);
        // The switch runs before onChosen, so the callback already sees the new language and
        // preferences. The controller is looked up at click time, and onChosen runs even if it is
        // gone.
        b->onClick.add([ref, i, onChosen] {
            if (auto* lc = ref.get()) lc->SwitchTo(i);
            if (onChosen) onChosen();
        });
    }
    return controller;
}

} // namespace LanguageMenu
