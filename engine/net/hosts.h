#pragma once
// Where the network features go, as configuration: a name ("reachability", "store", …) maps
// to an address or a host name, as that feature documents. Every name is empty by default, and an empty host switches its feature off:
// the feature then behaves as if the network had failed. The window build uses the real
// client only when some host is set.
#include <map>
#include <string>
#include <string_view>

namespace eng::net {

class Hosts {
public:
    static const std::string& get(std::string_view name); // empty when not configured
    static void set(std::string name, std::string url);
    // "name=url"; false (and a warning) when there is no '=' or the name is empty.
    static bool setFromOption(std::string_view nameEqualsUrl);
    static bool anyConfigured();
    static void reset();
};

} // namespace eng::net
