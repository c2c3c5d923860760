#include "framework/json_writer.h"

namespace WordGame {

std::string ConvertToJsonString(const eng::json::Json& data, bool addQuoteEscapes) {
    std::string text = eng::json::writeCompact(data);
    if (!addQuoteEscapes) return text;
    // The compact text holds no raw control characters, so quoting it only doubles the
    // backslashes and escapes the quote marks; drop the outer quotes quote() adds.
    std::string quoted = eng::json::quote(text);
    return quoted.substr(1, quoted.size() - 2);
}

} // namespace WordGame
