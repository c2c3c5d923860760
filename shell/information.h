#pragma once
// The buttons behind the information screens: the legal pages, which open inside the app (the
// in-app browser, with the page's address as its title), and the dialogs that reset the
// player's progress or delete their personal data.
//
//   InfoScreenController   - the information panel of a menu: privacy policy, terms of use,
//                            reset of every preference.
//   InformationController  - the information dialog: the same three, plus the deletion of the
//                            player's data and the two font licences.
//
// Rules:
//   - The addresses of the privacy and terms pages are the scene's DataContainer's; without one
//     the button logs and opens nothing. An empty address is handed to the browser as it is
//     (the browser refuses it).
//   - The reset and data dialogs open through the scene's dialog manager and replace the dialog
//     showing. A dialog layer without that dialog's template logs and shows nothing.
//   - The font licences: 0 is the Creative Commons Attribution-NoDerivs 3.0 text, 1 the SIL
//     Open Font License; any other number opens nothing.
#include "engine/core/node.h"
#include "framework/dialog.h"

namespace InfoPages {

inline constexpr const char* kCcByNd30 = "https://creativecommons.org/licenses/by-nd/3.0/legalcode";
inline constexpr const char* kOpenFontLicense = "https://openfontlicense.org/open-font-license-official-text/";

// The legal pages and the reset dialog, shared by both controllers.
void OpenPrivacyPolicy();
void OpenTermsOfUse();
void OpenClearAllPreffs();

} // namespace InfoPages

class InfoScreenController : public eng::Component {
    ENG_COMPONENT(InfoScreenController, "InfoScreenController")
public:
    void OpenPrivacyPolicy() { InfoPages::OpenPrivacyPolicy(); }
    void OpenTermsOfUse() { InfoPages::OpenTermsOfUse(); }
    void OpenClearAllPreffs() { InfoPages::OpenClearAllPreffs(); }
};

// The start step is the dialog's own.
class InformationController : public Dialog {
    ENG_COMPONENT(InformationController, "InformationController")
public:
    void OpenPrivacyPolicy() { InfoPages::OpenPrivacyPolicy(); }
    void OpenTermsOfUse() { InfoPages::OpenTermsOfUse(); }
    void OpenClearAllPreffs() { InfoPages::OpenClearAllPreffs(); }
    void OpenDeleteMyPersonalInfo();
    void OpenFontLicense(int License_Index);
};
