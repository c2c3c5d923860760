#pragma once
// The language menu: one handler per offered language. A handler switches the interface language
// and stores the language number "numberLanguae", which picks the answer table of the picture-
// answer level, and "bra", which tells Brazilian from European Portuguese (both are number 12).
// Next to each language button sits a marker shown only for the current language.
#include <array>
#include <functional>
#include <string_view>

#include "answers/answer_base.h"
#include "engine/core/node.h"

class LanguageController : public eng::Component {
    ENG_COMPONENT(LanguageController, "LanguageController")
public:
    static constexpr const char* kLanguageKey = "numberLanguae";
    static constexpr const char* kBrazilKey = "bra";

    // One row per button, in menu order. A button names its language by code; the number and
    // the localisation name come from the one language table (AnswerBase), so the two can never
    // disagree.
    struct Choice {
        std::string_view handler;    // "Switch_to_English" ...
        std::string_view code;       // localisation code
        int bra;                     // "bra"
        std::string_view nativeName; // what the button shows

        int number() const { return AnswerBase::LanguageForCode(code); } // "numberLanguae"
        std::string_view name() const { return AnswerBase::LanguageAt(number()).name; }
    };
    static constexpr int kChoiceCount = 30;
    static const std::array<Choice, kChoiceCount>& Choices();

    // Markers (scene references); thai_button marks the Brazilian Portuguese button.
    eng::Ref<eng::Node> english_button, russian_button, vietnamese_button, greek_button, danish_button,
        indonesian_button, spanish_button, italian_button, korean_button, malay_button, german_button,
        dutch_button, norwegian_button, portuguese_button, thai_button, turkish_button, finnish_button,
        french_button, swedish_button, japanese_button, chinese_button, ukrainian_button, polish_button,
        czech_button, catalan_button, croatian_button, hindi_button, hungarian_button, romanian_button,
        slovak_button;
    // The marker of choice `i` (menu order).
    eng::Ref<eng::Node>& MarkerAt(int i);

    void Switch_to_English() { SwitchTo(0); }
    void Switch_to_Vietnamese() { SwitchTo(1); }
    void Switch_to_Greek() { SwitchTo(2); }
    void Switch_to_Danish() { SwitchTo(3); }
    void Switch_to_Indonesian() { SwitchTo(4); }
    void Switch_to_Spanish() { SwitchTo(5); }
    void Switch_to_Italian() { SwitchTo(6); }
    void Switch_to_Korean() { SwitchTo(7); }
    void Switch_to_Malay() { SwitchTo(8); }
    void Switch_to_German() { SwitchTo(9); }
    void Switch_to_Dutch() { SwitchTo(10); }
    void Switch_to_Norwegian() { SwitchTo(11); }
    void Switch_to_Portuguese() { SwitchTo(12); }
    void Switch_to_Thai() { SwitchTo(13); }
    void Switch_to_Russian() { SwitchTo(14); }
    void Switch_to_Turkish() { SwitchTo(15); }
    void Switch_to_Finnish() { SwitchTo(16); }
    void Switch_to_French() { SwitchTo(17); }
    void Switch_to_Swedish() { SwitchTo(18); }
    void Switch_to_Japanese() { SwitchTo(19); }
    void Switch_to_Ukrainian() { SwitchTo(20); }
    void Switch_to_Chinese() { SwitchTo(21); }
    void Switch_to_Czech() { SwitchTo(22); }
    void Switch_to_Polish() { SwitchTo(23); }
    void Switch_to_Catalan() { SwitchTo(24); }
    void Switch_to_Croatian() { SwitchTo(25); }
    void Switch_to_Hindi() { SwitchTo(26); }
    void Switch_to_Hungarian() { SwitchTo(27); }
    void Switch_to_Romanian() { SwitchTo(28); }
    void Switch_to_Slovak() { SwitchTo(29); }
    // The handler of choice `i`; out of range logs and does nothing.
    void SwitchTo(int i);

    // Refreshes the settings screen's language button (through the hook) and the markers.
    void Check();
    // Set by the settings screen while it exists.
    static inline std::function<void()> CheckLanguageButton;

    void onStart() override;
};

namespace LanguageMenu {
// Two columns of language buttons, each with its marker, under `parent` (a full-screen panel),
// wired to a LanguageController added to `parent`. `onChosen` runs after every choice.
LanguageController* Build(eng::Node* parent, std::function<void()> onChosen = nullptr);
} // namespace LanguageMenu
