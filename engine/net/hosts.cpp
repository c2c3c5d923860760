/*
 * Keeps one process-wide table from feature names to addresses; a name without an entry reads as
 * an empty string.
 */
#include "engine/net/hosts.h"

#include "engine/util/log.h"

namespace eng::net {
namespace {

std::map<std::string, std::string, std::less<>>& table() {
    static std::map<std::string, std::string, std::less<>> t;
    return t;
}

} // namespace

const std::string& Hosts::get(std::string_view name) {
    static const std::string empty;
    auto it = table().find(name);
    return it == table().end() ? empty : it->second;
}

void Hosts::set(std::string name, std::string url) {
    // Erasing instead of storing an empty value keeps anyConfigured true only while some name has
    // an address.
    if (url.empty()) table().erase(name);
    else table()[std::move(name)] = std::move(url);
}

bool Hosts::setFromOption(std::string_view option) {
    // Splits at the first '=', so "a=b=c" sets a to "b=c".
    size_t eq = option.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        log::warning("hosts: expected name=url, got '" + std::string(option) + "'");
        return false;
    }
    set(std::string(option.substr(0, eq)), std::string(option.substr(eq + 1)));
    return true;
}

bool Hosts::anyConfigured() { return !table().empty(); }
void Hosts::reset() { table().clear(); }

} // namespace eng::net
