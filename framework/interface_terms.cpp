/*
 * Looks up interface captions in the shared localisation table, and both lookups run the load
 * check first, so callers need no set-up call.
 */
#include "framework/interface_terms.h"

#include "engine/platform/localisation.h"
#include "engine/util/log.h"
#include "framework/localized_text.h"

namespace InterfaceTerms {

void EnsureLoaded() {
    auto& loc = eng::platform::Localisation::get();
    // Languages already present from another load also count, so the resources are not read over
    // them.
    if (!loc.languages().empty() || loc.resourcesTried()) return;
    if (!loc.loadFromResources()) eng::log::warning("[InterfaceTerms] the interface terms could not be loaded");
}

std::string Term(std::string_view key, std::string_view fallback) {
    EnsureLoaded();
    return LocalizedText::Lookup(std::string(key), std::string(fallback));
}

std::optional<std::string> Find(std::string_view key) {
    EnsureLoaded();
    return eng::platform::Localisation::get().term(key);
}

} // namespace InterfaceTerms
