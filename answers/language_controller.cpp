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

constexpr std::array<Choice, LanguageController::kChoiceCount> kChoices{{
    {"Switch_to_English", "English", "en", 0, 0, "English"},
    {"Switch_to_Vietnamese", "Vietnamese", "vi", 1, 0, "Tiếng Việt"},
    {"Switch_to_Greek", "Greek", "el", 2, 0, "Ελληνικά"},
    {"Switch_to_Danish", "Danish", "da", 3, 0, "Dansk"},
    {"Switch_to_Indonesian", "Indonesian", "id", 4, 0, "Bahasa Indonesia"},
    {"Switch_to_Spanish", "Spanish", "es", 5, 0, "Español"},
    {"Switch_to_Italian", "Italian", "it", 6, 0, "Italiano"},
    {"Switch_to_Korean", "Korean", "ko", 7, 0, "한국어"},
    {"Switch_to_Malay", "Malay", "ms", 8, 0, "Bahasa Melayu"},
    {"Switch_to_German", "German", "de", 9, 0, "Deutsch"},
    {"Switch_to_Dutch", "Dutch", "nl", 10, 0, "Nederlands"},
    {"Switch_to_Norwegian", "Norwegian", "nb", 11, 0, "Norsk"},
    {"Switch_to_Portuguese", "Portuguese", "pt", 12, 0, "Português"},
    {"Switch_to_Thai", "Portuguese", "pt", 12, 1, "Português (Brasil)"},
    {"Switch_to_Russian", "Russian", "ru", 13, 0, "Русский"},
    {"Switch_to_Turkish", "Turkish", "tr", 15, 0, "Türkçe"},
    {"Switch_to_Finnish", "Finnish", "fi", 16, 0, "Suomi"},
    {"Switch_to_French", "French", "fr", 17, 0, "Français"},
    {"Switch_to_Swedish", "Swedish", "sv", 18, 0, "Svenska"},
    {"Switch_to_Japanese", "Japanese", "ja", 19, 0, "日本語"},
    {"Switch_to_Ukrainian", "Ukrainian", "uk", 20, 0, "Українська"},
    {"Switch_to_Chinese", "Chinese", "zh", 21, 0, "中文"},
    {"Switch_to_Czech", "Czech", "cs", 22, 0, "Čeština"},
    {"Switch_to_Polish", "Polish", "pl", 23, 0, "Polski"},
    {"Switch_to_Catalan", "Catalan", "ca", 24, 0, "Català"},
    {"Switch_to_Croatian", "Croatian", "hr", 25, 0, "Hrvatski"},
    {"Switch_to_Hindi", "Hindi", "hi", 26, 0, "हिन्दी"},
    {"Switch_to_Hungarian", "Hungarian", "hu", 27, 0, "Magyar"},
    {"Switch_to_Romanian", "Romanian", "ro", 28, 0, "Română"},
    {"Switch_to_Slovak", "Slovak", "sk", 29, 0, "Slovenčina"},
}};

constexpr int kPortugal = 12;
constexpr int kBrazil = 13;

} // namespace

const std::array<Choice, LanguageController::kChoiceCount>& LanguageController::Choices() { return kChoices; }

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

void LanguageController::SwitchTo(int i) {
    if (i < 0 || i >= kChoiceCount) {
        eng::log::warning("LanguageController: no language button " + std::to_string(i));
        return;
    }
    const Choice& c = kChoices[size_t(i)];
    eng::platform::Localisation::get().setLanguageAndCode(std::string(c.name), std::string(c.code), true, false);
    eng::Prefs::setInt(kLanguageKey, c.number);
    eng::Prefs::setInt(kBrazilKey, c.bra);
    Check();
}

void LanguageController::Check() {
    if (CheckLanguageButton) CheckLanguageButton();
    const std::string current = eng::platform::Localisation::get().currentLanguage();
    const int bra = eng::Prefs::getInt(kBrazilKey, 0);
    for (int i = 0; i < kChoiceCount; ++i) {
        eng::Node* marker = MarkerAt(i).get();
        if (!marker) continue;
        bool on = current == kChoices[size_t(i)].name;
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
        b->onClick.add([ref, i, onChosen] {
            if (auto* lc = ref.get()) lc->SwitchTo(i);
            if (onChosen) onChosen();
        });
    }
    return controller;
}

} // namespace LanguageMenu
