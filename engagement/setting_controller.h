#pragma once
// The word game's settings screen: whether the game can still be rated, the flag of the current
// language (its button opens the language screen), the social page chosen by language, and the
// support mail.
//
// Rules:
//   - When the screen starts: it becomes the live `instance`, CheckRate, CheckLanguageButton.
//     The language menu refreshes the flag through LanguageController's hook, which reaches
//     only a live settings screen.
//   - CheckRate: with the plain key "Rated" at 1 the rate button is disabled, its icon and the
//     "can rate" caption hidden and the "rated" caption shown; otherwise nothing changes.
//   - CheckLanguageButton: a language name of the table sets the flag and the social link;
//     any other name changes nothing (before the first match no social link is set, and the
//     social button then opens nothing).
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/ui/image.h"

class SettingController : public eng::Component {
    ENG_COMPONENT(SettingController, "SettingController")
public:
    static constexpr const char* kRatedKey = "Rated";

    static inline eng::Ref<SettingController> instance;

    eng::Ref<eng::Node> rateButton, iconButton, textIfCanRate, textIfCanNotRate;
    eng::Ref<eng::ui::Image> language_icon;
    std::string instagramLink;
    std::string instagramLink_ENG = "https://www.instagram.com/menagerie.game/";
    std::string instagramLink_RUS = "https://www.instagram.com/menagerie.game.ru/";
    // The flag sprite name of the last match ("language_rus", ...), empty before one.
    std::string languageSprite;

    void onStart() override;
    void onDestroy() override;

    void CheckRate();
    void CheckLanguageButton();
    void OpenInstagram();
    void OpenSupport();

    // The flag sprite name of a language name of the localisation ("" when it has none);
    // Portuguese reads "bra" to tell Brazil from Portugal. Sets `russianLink` for the
    // languages that use the Russian-speaking page.
    static std::string FlagSprite(std::string_view languageName, bool& russianLink);
};
