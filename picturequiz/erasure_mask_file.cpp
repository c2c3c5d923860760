/*
 * Turns a picture directory's name into the path of its mask file, or into no path when the name
 * is refused; "cats" gives "catsmask.png".
 */
#include "picturequiz/erasure_mask_file.h"

#include "engine/storage/files.h"
#include "engine/util/log.h"

std::optional<std::string> ErasureMaskPath(std::string_view directoryName) {
    const bool refused = directoryName.empty() || directoryName.find('/') != std::string_view::npos ||
                         directoryName.find('\\') != std::string_view::npos ||
                         directoryName.find("..") != std::string_view::npos ||
                         directoryName.find('\0') != std::string_view::npos;
    if (refused) {
        // The logged name is cut at the first NUL; with none, find returns npos and substr keeps
        // it whole.
        eng::log::warning("[Erasure] refused mask file for directory name \"" +
                          std::string(directoryName.substr(0, directoryName.find('\0'))) + "\"");
        return std::nullopt;
    }
    return eng::files::safeChild(eng::files::privatePath(), std::string(directoryName) + kErasureMaskSuffix);
}
