/*
 * A click runs the base button's handling first, then opens an address built from the configured
 * host, or nothing when that host is empty.
 */
#include "engagement/more_games.h"

#include "engine/net/hosts.h"
#include "engine/platform/url_opener.h"
#include "engine/util/text.h"

std::string ButtonMoreGames::DeveloperPageUrl(std::string_view id) {
    const std::string host = eng::net::Hosts::get(CUtils::kStoreHostName);
    if (host.empty()) return "";
    // Encoding keeps an id with spaces in one query value.
    return "https://" + host + "/store/apps/dev?id=" + eng::text::percentEncode(id);
}

void ButtonMoreGames::OnButtonClick() {
    MyButton::OnButtonClick();
    const std::string url = DeveloperPageUrl(developerId);
    if (!url.empty()) eng::platform::UrlOpener::openUrl(url);
}
