#pragma once
// What a request asks for and what it gets back. A response is a success only when `error` is
// empty; every failure names itself there, so callers never need to read the status to know.
//
// Error texts, in the order they are decided:
//   "refused url"        - not http/https, a control character or a space in the URL, or a header
//                          value that would split the request;
//   "no route"           - the scripted fake has no rule for the URL (tests never reach a network);
//   "timed out"          - no complete answer within `timeout`;
//   "body too large"     - the body passed `maxBody`;
//   "too many redirects" - more than five hops;
//   "redirect refused"   - a hop to a scheme other than http or https;
//   "transport: ..."     - anything else the client reports;
//   "http <status>"      - an answer with status >= 400 (its body is still kept);
//   "decode failed"      - getTexture only: the body is not a picture within the decode limits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Options {
    double timeout = 30;                 // seconds, the whole transfer
    size_t maxBody = 8u * 1024u * 1024u; // bytes
    Headers headers;
};

struct Request {
    std::string url;
    Options options;
};

struct Response {
    int status = 0;
    std::vector<uint8_t> bytes;
    Headers headers;
    std::string error;

    bool ok() const { return error.empty(); }
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
    // First header of that name, compared case-insensitively.
    std::optional<std::string> header(std::string_view name) const;
};

} // namespace eng::net
