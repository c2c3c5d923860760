#pragma once
// Opens links outside the game. Only listed schemes pass (https, mailto and fb by default; http
// only when added); control characters, whitespace, non-ASCII bytes (encode them) and URLs over
// 2048 bytes are refused with a warning. Headless runs only record; in launch mode (the window
// build) `xdg-open` is started directly with an argument vector, never through a shell.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng::platform {

namespace detail {
// Shared by the opener and the web view: true when `url` may be handed to the system.
bool checkUrl(std::string_view url, const std::set<std::string>& schemes, std::string_view who);
} // namespace detail

class UrlOpener {
public:
    static constexpr size_t kMaxLength = 2048;

    static bool openUrl(std::string_view url);

    // Scheme names, compared case-insensitively.
    static void setAllowedSchemes(std::set<std::string> schemes);
    static const std::set<std::string>& allowedSchemes();
    static void allowHttp(bool on);

    static void setLaunch(bool on);
    static bool launching();

    static const std::vector<std::string>& recorded();
    static void clearRecord();
    static void reset(); // default schemes, no launch, empty record
};

} // namespace eng::platform
