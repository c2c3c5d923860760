// The information buttons: the legal pages open in the in-app browser with the address as the
// title, the licences by number, and the reset and data dialogs replace the dialog showing.
#include "shell/information.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/webview.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/data_container.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"

namespace {

using eng::platform::WebView;

// A dialog template with a plain dialog, for the types the scene provides.
eng::Template plainDialog(const char* name) {
    return eng::Template(name, [](eng::Node& root) {
        DialogTemplates::AddDialog<Dialog>(DialogTemplates::BuildFrame(root, 600, "", false));
    });
}

class InformationTest : public ::testing::Test {
protected:
    void SetUp() override { WebView::reset(); }
    void TearDown() override { WebView::reset(); }

    // A scene with the configuration, the dialog layer (the information dialog under type 12,
    // and, when asked, the reset and data dialogs) and an information screen.
    void build(bool withResetDialogs, bool withConfig = true) {
        runner.scenes().add(0, "Info", [withResetDialogs, withConfig] {
            if (withConfig) {
                auto* config = eng::Node::create("DataContainer")->addComponent<DataContainer>();
                config->PrivacyURL = "https://example.org/privacy";
                config->TermsOfUseURL = "";
            }
            std::vector<eng::Template> slots = DialogTemplates::Standard();
            slots[size_t(DialogType::Information)] = eng::Template("Information", [](eng::Node& root) {
                DialogTemplates::AddDialog<InformationController>(DialogTemplates::BuildFrame(root, 800, "", false));
            });
            if (withResetDialogs) {
                slots[size_t(DialogType::DeletePreffs)] = plainDialog("DeletePreffs");
                slots[size_t(DialogType::DeleteData)] = plainDialog("DeleteData");
            }
            DialogTemplates::CreateDialogLayer(std::move(slots));
            eng::Node::create("InfoScreen")->addComponent<InfoScreenController>();
        });
        ASSERT_TRUE(runner.start());
        runner.runFrames(2);
    }
    InformationController* openInformation() {
        DialogController* dc = DialogController::instance.get();
        dc->ShowDialog(DialogType::Information, DialogShow::REPLACE_CURRENT);
        runner.runFrames(30);
        return dynamic_cast<InformationController*>(dc->current.get());
    }
    static InfoScreenController* screen() {
        return eng::findByName("InfoScreen")->getComponent<InfoScreenController>();
    }
    static int dialogType() { return DialogController::instance->CurrentDialogType(); }

    eng::test::Runner runner;
};

TEST_F(InformationTest, PagesOpenInTheAppWithTheAddressAsTitle) {
    build(false);
    InformationController* info = openInformation();
    ASSERT_NE(info, nullptr);
    screen()->OpenPrivacyPolicy();
    info->OpenPrivacyPolicy();
    info->OpenFontLicense(0);
    info->OpenFontLicense(1);
    for (int outside : {2, -1}) info->OpenFontLicense(outside);
    const std::vector<std::string> expected = {"https://example.org/privacy", "https://example.org/privacy",
                                               InfoPages::kCcByNd30, InfoPages::kOpenFontLicense};
    ASSERT_EQ(WebView::recorded().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(WebView::recorded()[i].url, expected[i]);
        EXPECT_TRUE(WebView::recorded()[i].options.showAddressAsTitle);
    }
    // The empty terms address goes to the browser as it is, which refuses it.
    screen()->OpenTermsOfUse();
    EXPECT_EQ(WebView::recorded().size(), expected.size());
}

TEST_F(InformationTest, ResetAndDataDialogsReplaceTheInformationDialog) {
    build(true);
    for (auto [open, type] : {std::pair{&InformationController::OpenClearAllPreffs, DialogType::DeletePreffs},
                              std::pair{&InformationController::OpenDeleteMyPersonalInfo, DialogType::DeleteData}}) {
        SCOPED_TRACE(int(type));
        InformationController* info = openInformation();
        ASSERT_NE(info, nullptr);
        eng::Ref<InformationController> ref(info);
        (info->*open)();
        runner.runFrames(30);
        EXPECT_EQ(dialogType(), int(type));
        EXPECT_FALSE(ref.live()) << "the information dialog stays under the new one";
        DialogController::instance->CloseCurrentDialog();
        runner.runFrames(30);
    }
    // The screen's reset button opens the same dialog.
    screen()->OpenClearAllPreffs();
    runner.runFrames(30);
    EXPECT_EQ(dialogType(), int(DialogType::DeletePreffs));
}

TEST_F(InformationTest, MissingPiecesLogAndOpenNothing) {
    build(false, false);
    screen()->OpenPrivacyPolicy();
    EXPECT_TRUE(WebView::recorded().empty());
    EXPECT_TRUE(eng::log::capturedContains("no DataContainer"));
    // The reset dialog belongs to a later feature: without its template nothing opens.
    screen()->OpenClearAllPreffs();
    runner.runFrames(5);
    EXPECT_EQ(dialogType(), -1);
    EXPECT_TRUE(eng::log::capturedContains("no template for dialog type 13"));
}

} // namespace
