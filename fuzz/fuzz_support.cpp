/*
 * Silences the log, provides the scratch folder and writes raw input to disk; the first two do
 * their work on the first call.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/util/log.h"

namespace fuzz {

void Quiet() {
    static const bool done = [] {
        eng::log::setEcho(false);
        return true;
    }();
    (void)done;
}

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        // The process id gives targets running side by side separate folders.
        auto dir = std::filesystem::temp_directory_path() / ("menagerie-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return folder;
}

void WriteFile(const std::string& path, std::string_view data) {
    // Binary mode keeps the bytes unchanged, and trunc drops the previous input's content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
}

} // namespace fuzz
