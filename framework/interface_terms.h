#pragma once
// The interface terms (button captions, titles, messages) in the current language. The table is
// loaded from the resources on first use, so a screen never needs to know whether an earlier
// scene loaded it; a term the table lacks reads as the caller's fallback, never as a raw key.
#include <optional>
#include <string>
#include <string_view>

namespace InterfaceTerms {

// Loads the terms once per run; later calls keep the loaded table, and a table that failed to
// load stays unloaded (one warning) rather than being read again at every lookup.
void EnsureLoaded();
// The term in the current language, or `fallback` when the table has none for it (or an empty
// one).
std::string Term(std::string_view key, std::string_view fallback);
// The term in the current language as the table holds it; none when it has no such term.
std::optional<std::string> Find(std::string_view key);

} // namespace InterfaceTerms
