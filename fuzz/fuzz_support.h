#pragma once
// What every fuzz target shares: a quiet log (a finding is a crash or a sanitizer report, not a
// warning), and a scratch folder of its own for loaders that read files.
#include <string>
#include <string_view>

namespace fuzz {

// Silences the log once; call at the top of each input.
void Quiet();
// A fresh folder under the temp folder, made once per process.
const std::string& ScratchFolder();
// Writes `data` to `path` (no atomic dance: the fuzzer's own file, rewritten every input).
void WriteFile(const std::string& path, std::string_view data);

} // namespace fuzz
