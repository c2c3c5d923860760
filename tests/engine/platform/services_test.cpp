/*
 * Calls the platform services through their static or singleton entry points and reads back what
 * they returned, recorded and logged. That state outlives a single test, so the fixture resets it
 * and captures the log around each one. Accepted URLs and bridge calls end up in records that the
 * tests compare in order, while refusals show up as a false result and a captured log line. The
 * URL opener and the web view apply different rules: a mailto address passes the first and is
 * refused by the second.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/platform/app_info.h"
#include "engine/platform/bridge.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/webview.h"
#include "engine/util/log.h"

namespace {

using namespace eng;
using namespace eng::platform;

class ServicesTest : public ::testing::Test {
protected:
    // Captured lines are dropped before capturing starts, because several tests compare the exact
    // number of lines. With echo off, the refusals provoked on purpose stay out of the test
    // output.
    void SetUp() override {
        log::setEcho(false);
        log::clearCaptured();
        log::startCapture();
        UrlOpener::reset();
        WebView::reset();
        NativeBridge::get().reset();
        AppInfo::reset();
    }
    void TearDown() override {
        UrlOpener::reset();
        WebView::reset();
        NativeBridge::get().reset();
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
    }
};

TEST_F(ServicesTest, UrlOpenerTable) {
    struct Case {
        std::string url;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"https://play.example.com/store/apps/details?id=com.menagerie.game", true},
        {"HTTPS://example.com", true},
        {"mailto:support@example.com?subject=Hi%20there&body=a%0Ab", true},
        {"fb://page/123", true},
        {"http://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///abs/path", false},
        {"ftp://example.com", false},
        {"", false},
        {"https://", false},
        {"https:example.com", false},
        {"mailto:", false},
        {"noscheme", false},
        {"-https://x.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\nx", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com/" + std::string(2048 - 20, 'a'), true},
        {"https://example.com/" + std::string(2048 - 19, 'a'), false},
    };
    for (const auto& c : cases) {
        // Log and record are emptied per case, so the counts below belong to this URL alone: one
        // record and no log line if accepted, no record and one line if refused.
        log::clearCaptured();
        UrlOpener::clearRecord();
        // The message is cut to 60 characters to keep the 2 KB cases readable.
        EXPECT_EQ(UrlOpener::openUrl(c.url), c.ok) << c.url.substr(0, 60);
        EXPECT_EQ(UrlOpener::recorded().size(), c.ok ? 1u : 0u);
        EXPECT_EQ(log::captured().size(), c.ok ? 0u : 1u) << c.url.substr(0, 60);
    }
}

TEST_F(ServicesTest, UrlOpenerSchemesAreConfigurable) {
    UrlOpener::allowHttp(true);
    EXPECT_TRUE(UrlOpener::openUrl("http://example.com"));
    UrlOpener::allowHttp(false);
    EXPECT_FALSE(UrlOpener::openUrl("http://example.com"));
    // The new list replaces the old one, which is why https is refused two lines further down.
    // "Market" also matches "market:", so case does not matter in configured schemes either.
    UrlOpener::setAllowedSchemes({"Market"});
    EXPECT_TRUE(UrlOpener::openUrl("market://details?id=x"));
    EXPECT_FALSE(UrlOpener::openUrl("https://example.com"));
    // Refused URLs leave no trace here, and changing the schemes does not clear what was recorded
    // before.
    EXPECT_EQ(UrlOpener::recorded(), (std::vector<std::string>{"http://example.com", "market://details?id=x"}));
}

TEST_F(ServicesTest, WebViewIsHttpsOnlyAndRecordsOptions) {
    EXPECT_FALSE(WebView::open(""));
    EXPECT_TRUE(log::capturedContains("empty"));
    EXPECT_FALSE(WebView::open("mailto:a@b.c"));
    EXPECT_FALSE(WebView::open("fb://page/1"));
    EXPECT_FALSE(WebView::open("https://example.com/a b"));
    EXPECT_TRUE(WebView::open("https://example.com/privacy", WebViewOptions{.showAddressAsTitle = true, .title = "Privacy"}));
    ASSERT_EQ(WebView::recorded().size(), 1u);
    EXPECT_EQ(WebView::recorded()[0].url, "https://example.com/privacy");
    EXPECT_TRUE(WebView::recorded()[0].options.showAddressAsTitle);
    EXPECT_TRUE(UrlOpener::recorded().empty()); // headless: not handed to the opener
    WebView::clearRecord();
    EXPECT_TRUE(WebView::recorded().empty());
}

TEST_F(ServicesTest, BridgeRecordsCallsWithTheNativeNames) {
    auto& b = NativeBridge::get();
    std::vector<std::string> toasts;
    b.setToastHook([&](const std::string& t) { toasts.push_back(t); });
    b.showToast("Saved");
    EXPECT_FALSE(b.isAppInstalled("com.example.other"));
    b.setInstalledApps({"com.example.other"});
    EXPECT_TRUE(b.isAppInstalled("com.example.other"));
    b.pushNotification(7);
    b.share("look");
    b.callActivity("custom", {"a", "b"});
    using Call = NativeBridge::Call;
    // The order counts as well as the content. A query is recorded whether its answer was false or
    // true, hence two equal entries, and the number 7 is recorded as text. The names are compared
    // letter by letter with those the bridge records.
    EXPECT_EQ(b.calls(), (std::vector<Call>{{"showToast", {"Saved"}},
                                            {"isAppInstalled", {"com.example.other"}},
                                            {"isAppInstalled", {"com.example.other"}},
                                            {"pushNotificaiton", {"7"}},
                                            {"share", {"look"}},
                                            {"custom", {"a", "b"}}}));
    EXPECT_EQ(toasts, std::vector<std::string>{"Saved"});

    // This replaces the hook that writes to the local vector. The exception must end inside
    // showToast and leave exactly one log line.
    b.setToastHook([](const std::string&) { throw std::runtime_error("no window"); });
    log::clearCaptured();
    b.showToast("x"); // caught and logged
    EXPECT_EQ(log::captured().size(), 1u);
    b.clearRecord();
    EXPECT_TRUE(b.calls().empty());
}

TEST_F(ServicesTest, AppInfoDefaultsAndConfiguration) {
    // Compared with the engine's own version instead of a literal, so raising the version number
    // does not break the test.
    EXPECT_EQ(AppInfo::version(), eng::App::version());  // one version number everywhere
    EXPECT_EQ(AppInfo::packageId(), "com.menagerie.game");
    EXPECT_EQ(AppInfo::developerPageId(), "menagerie");
    EXPECT_EQ(AppInfo::platformName(), "linux");
    AppInfo::setVersion("1.2.3");
    EXPECT_EQ(AppInfo::version(), "1.2.3");
    AppInfo::reset();
    EXPECT_EQ(AppInfo::version(), eng::App::version());
}

} // namespace
