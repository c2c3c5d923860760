/*
 * Routes the information buttons through three helpers, which open a given address in the app,
 * take the address from the scene's DataContainer first, or show a dialog by its type.
 */
#include "shell/information.h"

#include <string>

#include "engine/platform/webview.h"
#include "engine/util/log.h"
#include "framework/data_container.h"
#include "framework/dialog_controller.h"

namespace InfoPages {

namespace {

void openInApp(const std::string& url) {
    eng::platform::WebViewOptions options;
    options.showAddressAsTitle = true;
    eng::platform::WebView::open(url, options);
}

// `address` is a pointer to a member: the caller names the field, and its value is read only after
// the container was found, at the time of the press. `what` serves the log line alone.
void openPage(std::string DataContainer::*address, const char* what) {
    DataContainer* config = DataContainer::instance.get();
    if (!config) {
        eng::log::warning(std::string("[Information] no DataContainer in the scene; the ") + what + " page stays closed");
        return;
    }
    openInApp(config->*address);
}

void showDialog(DialogType type) {
    DialogController* dc = DialogController::instance.get();
    if (!dc) {
        eng::log::warning("[Information] no dialog manager in the scene; dialog " + std::to_string(int(type)) +
                          " stays closed");
        return;
    }
    dc->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

} // namespace

void OpenPrivacyPolicy() { openPage(&DataContainer::PrivacyURL, "privacy policy"); }
void OpenTermsOfUse() { openPage(&DataContainer::TermsOfUseURL, "terms of use"); }
void OpenClearAllPreffs() { showDialog(DialogType::DeletePreffs); }

} // namespace InfoPages

// showDialog sits in an unnamed namespace inside InfoPages, so the qualified name reaches it only
// from within this source file.
void InformationController::OpenDeleteMyPersonalInfo() { InfoPages::showDialog(DialogType::DeleteData); }

void InformationController::OpenFontLicense(int License_Index) {
    if (License_Index == 0) InfoPages::openInApp(InfoPages::kCcByNd30);
    else if (License_Index == 1) InfoPages::openInApp(InfoPages::kOpenFontLicense);
}
