#pragma once
// The checks every request passes before any client sees it, and the check an address taken
// from outside data must pass before it goes into a URL path.
#include <string>
#include <string_view>

#include "engine/net/response.h"

namespace eng::net {

// Empty when the request may be sent, else the error text ("refused url"): http and https only
// (case-insensitive), a host present, no control character, space or non-ASCII byte anywhere,
// and no CR or LF in a header name or value.
std::string checkRequest(const Request& request);

// True for a dotted IPv4 address (four decimal parts 0-255, no leading zeros) or an IPv6
// address in its text form (with "::" compression and an optional trailing IPv4 part). No
// brackets, zone ids, ports or surrounding spaces.
bool isIpLiteral(std::string_view text);

// The scheme of an absolute URL in lower case, or empty when there is none.
std::string schemeOf(std::string_view url);

} // namespace eng::net
