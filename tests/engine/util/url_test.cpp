/*
 * Checks which URLs are taken apart and which are refused. Accepted texts are compared part by
 * part with an expected Url; refused ones must give an empty optional and leave a "url:" entry in
 * the captured log.
 */
#include "engine/util/url.h"

#include "engine/util/log.h"

#include <gtest/gtest.h>

namespace {

using eng::url::Url;

TEST(UrlParse, AcceptedForms) {
    // The values run scheme, host, port, decoded path, raw path, query, fragment. A port of -1
    // means none was given, and a missing path after a host becomes "/". The first # ends the
    // query, so in the row with "next=/c?d" the later question marks stay plain text.
    struct Row { const char* text; Url expected; } rows[] = {
        {"https://Example.COM:8080/a%20b/c?x=1&y=2#frag",
         {"https", "example.com", 8080, "/a b/c", "/a%20b/c", "x=1&y=2", "frag"}},
        {"http://example.com", {"http", "example.com", -1, "/", "/", "", ""}},
        {"http://example.com?q#", {"http", "example.com", -1, "/", "/", "q", ""}},
        {"http://example.com:/x", {"http", "example.com", -1, "/x", "/x", "", ""}},
        {"HTTP://[::1]:80/x/", {"http", "[::1]", 80, "/x/", "/x/", "", ""}},
        {"http://a.b/p?next=/c?d#f/g?h", {"http", "a.b", -1, "/p", "/p", "next=/c?d", "f/g?h"}},
        {"mailto:support@example.com?subject=Hi%20there",
         {"mailto", "", -1, "support@example.com", "support@example.com", "subject=Hi%20there", ""}},
        {"file:///pictures/cat.png", {"file", "", -1, "/pictures/cat.png", "/pictures/cat.png", "", ""}},
    };
    for (const auto& r : rows) {
        auto u = eng::url::parse(r.text);
        // Must stop the test on failure, because the checks below dereference the result.
        ASSERT_TRUE(u) << r.text;
        EXPECT_EQ(u->scheme, r.expected.scheme) << r.text;
        EXPECT_EQ(u->host, r.expected.host) << r.text;
        EXPECT_EQ(u->port, r.expected.port) << r.text;
        EXPECT_EQ(u->path, r.expected.path) << r.text;
        EXPECT_EQ(u->rawPath, r.expected.rawPath) << r.text;
        EXPECT_EQ(u->query, r.expected.query) << r.text;
        EXPECT_EQ(u->fragment, r.expected.fragment) << r.text;
    }
}

TEST(UrlParse, RejectedFormsLogAndGiveEmpty) {
    // Port 99999 is above the 65535 limit. Spaces and ü must arrive already escaped, and a bad
    // escape is refused even in the query, which is otherwise returned undecoded.
    const char* rejected[] = {
        "", "example.com/x", "/path", "1http://a", "ht tp://a", "http://", "http:///x", "http:a.com",
        "mailto:", "http://a b.com", "http://a.com/a b", "http://a.com/ü", "http://a.com:99999",
        "http://a.com:8x", "http://user@a.com/", "http://a.com/%zz", "http://a.com/?q=%4",
        "http://[::1/x", "http://[::1]x/", "http://a.com\\x", "http://a.com/\n",
    };
    eng::log::setEcho(false);
    eng::log::startCapture();
    for (const char* text : rejected) {
        // Without this, an entry from the previous text would satisfy the log check.
        eng::log::clearCaptured();
        EXPECT_EQ(eng::url::parse(text), std::nullopt) << text;
        EXPECT_TRUE(eng::log::capturedContains("url:")) << text;
    }
    eng::log::stopCapture();
    eng::log::clearCaptured();
    eng::log::setEcho(true);
}

} // namespace
