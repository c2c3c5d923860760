#pragma once
// In-app web page, fire-and-forget: no close notice is ever given. URLs are checked like the
// opener's, https only by default. Headless runs record; when the URL opener is in launch mode
// the page is handed to it instead (the desktop has no embedded browser).
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng::platform {

struct WebViewOptions {
    bool showAddressAsTitle = false;
    bool showToolbar = true;
    std::string title;
};

class WebView {
public:
    struct Opened {
        std::string url;
        WebViewOptions options;
    };

    static bool open(std::string_view url, WebViewOptions options = {});

    static void setAllowedSchemes(std::set<std::string> schemes);
    static const std::vector<Opened>& recorded();
    static void clearRecord();
    static void reset();
};

} // namespace eng::platform
