#pragma once
// The controller of the start-up scene. It prepares the run before the player does anything:
// fixes the frame rate, switches the encrypting preference layer to its cipher, marks the
// installation initialised and records the version strings, shows the badge of rewards not yet
// collected, shows the terms dialog until the player has agreed, sizes the caption under the
// logo for the player's language and turns the back key into the quit question.
//
// It is a plain component, not a base scene controller: it loads no scene itself; the scene's
// buttons lead on.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/text.h"

class FirstSceneController : public eng::Component {
    ENG_COMPONENT(FirstSceneController, "FirstSceneController")
public:
    static constexpr const char* kIOSVersion = "1.0";
    static constexpr int kFrameRate = 60;

    // Plain integer preferences (absent reads 0).
    static constexpr const char* kFirstLaunchLogoKey = "firstLaunchLogo";
    static constexpr const char* kNotGrabbedKey = "NoGrabedAc";
    static constexpr const char* kLanguageNumberKey = "numberLanguae";
#ifdef MENAGERIE_DEVELOPMENT
    static constexpr const char* kRemoveAdsKey = "removeAds";
    static constexpr const char* kSeparator = "--=--=-=-=-=-=-=-=-=--=-=-=-=";
#endif

    // The controller created most recently.
    static eng::Ref<FirstSceneController> instance;

    // The badge of rewards not yet collected, and its number label.
    eng::Ref<eng::Node> addition;
    eng::Ref<eng::ui::Text> addition_text;
    // The caption under the logo; only its font size is changed here.
    eng::Ref<eng::ui::Text> logo_text_1;
    // Panels over the menu that answer the back key themselves (the journal, the picture
    // quiz's lists): while one is active the key leaves the quit question closed.
    std::vector<eng::Ref<eng::Node>> panels;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

#ifdef MENAGERIE_DEVELOPMENT
    // Test handlers for the ad service, for buttons of development builds only.
    void TextBasicAdsFunction();
    void TextRewardedVideoFunction();
    void TestRemoveAdsFunction();
#endif

    void CheckForNotGrabedAc();
    void CheckIfWeAgreedToTerms();
    // First run: sizes the caption from the localisation service's language code.
    void CheckFirstLogo();
    // Later runs: sizes the caption from the stored language number.
    void CheckLogoText();

    // The caption size of a two-letter code ("th" included) or of a language number 0..29;
    // none outside the table.
    static std::optional<int> CaptionSizeForCode(std::string_view code);
    static std::optional<int> CaptionSizeForLanguage(int language);

private:
    void SetCaptionSize(int size);
};
