#include "monetisation/remote_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/net/hosts.h"
#include "monetisation/network_hosts.h"

namespace {

class RemoteSettingsTest : public ::testing::Test {
protected:
    eng::test::Runner runner;
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {});
        ASSERT_TRUE(runner.start());
        resetKeys();
    }
    static void resetKeys() {
        for (const char* k : RemoteSettings::kKeys) eng::Prefs::setString(k, "old");
    }
    static std::string all() {
        std::string s;
        for (const char* k : RemoteSettings::kKeys) s += std::string(k) + "=" + eng::Prefs::getString(k) + ";";
        return s;
    }
};

TEST_F(RemoteSettingsTest, KeepsTheSixShortSafeMembersAndLeavesTheRest) {
    struct Case {
        const char* body;
        const char* stored;
    };
    const std::string longValue(RemoteSettings::kMaxValueLength + 1, 'a');
    const std::string longBody = R"({"ba":")" + longValue + R"("})";
    const Case cases[] = {
        {R"({"ba":"ca-app-pub-1/2"})", "ba=ca-app-pub-1/2;ia=old;ra=old;bi=old;ii=old;ri=old;"},
        {R"({"ia":12345,"ra":true,"x":"ignored"})", "ba=old;ia=12345;ra=true;bi=old;ii=old;ri=old;"},
        {R"({"ba":"R-M-1","ia":"a b","ra":"<script>","bi":"","ii":{"a":1},"ri":[1]})",
         "ba=R-M-1;ia=old;ra=old;bi=old;ii=old;ri=old;"},
        {longBody.c_str(), "ba=old;ia=old;ra=old;bi=old;ii=old;ri=old;"},
        {R"(["ba","x"])", "ba=old;ia=old;ra=old;bi=old;ii=old;ri=old;"},
        {R"({"ba":"x")", "ba=old;ia=old;ra=old;bi=old;ii=old;ri=old;"},
        {"", "ba=old;ia=old;ra=old;bi=old;ii=old;ri=old;"},
        {"\xff\xfe{}", "ba=old;ia=old;ra=old;bi=old;ii=old;ri=old;"},
    };
    for (const Case& c : cases) {
        resetKeys();
        RemoteSettings::Store(c.body);
        EXPECT_EQ(all(), c.stored) << c.body;
    }
}

TEST_F(RemoteSettingsTest, ABodyOverTheCapIsDroppedWhole) {
    std::string body = R"({"ba":"kept",)";
    body += R"("pad":")" + std::string(RemoteSettings::kMaxBodyBytes, 'x') + R"("})";
    EXPECT_EQ(RemoteSettings::Store(body), 0u);
    EXPECT_EQ(eng::Prefs::getString("ba"), "old");
}

TEST_F(RemoteSettingsTest, TheFetchIsOffUntilAnHttpsHostIsConfigured) {
    EXPECT_EQ(RemoteSettings::Url(), "");
    eng::net::Hosts::set(NetworkHosts::kAdSettings, "http://settings.example");
    EXPECT_EQ(RemoteSettings::Url(), "");
    eng::net::Hosts::set(NetworkHosts::kAdSettings, "https://settings.example/");
    EXPECT_EQ(RemoteSettings::Url(), "https://settings.example/games/slatepuzzle_analytic.txt");
}

} // namespace
