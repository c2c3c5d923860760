#pragma once
// Where the erasure mask of a picture directory lives: the private data folder joined with the
// directory name directly followed by "mask.png" (one file per directory). The path is always
// worked out from the directory name; a path stored in the saved level is never followed.
//
// A directory name that is empty, holds a path separator ("/" or "\"), ".." or a NUL is refused
// (logged once per call, no path), so no saved or shipped name can point outside the folder.
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kErasureMaskSuffix = "mask.png";

std::optional<std::string> ErasureMaskPath(std::string_view directoryName);
