#pragma once
// Read-only game data under <dataPath>/resources (named without extension, "/"-separated) and
// the streaming assets under <dataPath>/streaming (named with extension).
// Resource names match exactly and case-sensitively; "\" is read as "/"; ".." and absolute
// names are refused. A missing resource gives an empty result and a warning.
#include <optional>

#include "engine/core/node.h"
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Resources {
public:
    // An empty root means "<dataPath>/resources", followed live as the data path changes.
    static void setRoot(std::string dir);
    static std::string root();

    // Tries .txt, .json and .csv, in that order.
    static std::optional<std::string> loadText(std::string_view path);
    // `ext` with or without its dot; empty means the name as given.
    static std::optional<std::string> loadBytes(std::string_view path, std::string_view ext);
    // Reads <path>.json; a parse failure is a warning and an empty result.
    static std::optional<nlohmann::ordered_json> loadJson(std::string_view path);
    // A template registered by name with eng::Templates (empty and a warning when none).
    static Template loadTemplate(std::string_view name);
    // True when some file in the resource's folder is named <leaf> or <leaf>.<ext>.
    static bool exists(std::string_view path);
    // Full path of <path>.<ext> if that file exists; quiet when it does not.
    static std::optional<std::string> resolve(std::string_view path, std::string_view ext);

    // An empty folder means "<dataPath>/streaming".
    static void setStreamingRoot(std::string dir);
    static std::string streamingPath();
    static std::optional<std::string> readStreaming(std::string_view name);
    // File names (with extensions) directly in the streaming folder, sorted by code point.
    static std::vector<std::string> listStreaming();

private:
    static std::optional<std::string> checked(std::string_view path);
};

} // namespace eng
