/*
 * Loads a table of languages and terms, settles on a current language and looks up texts by its
 * code. The choice is made lazily: reading the language, setting it or asking for a term first
 * runs ensureChosen, which prefers the remembered language, then the default, then the LANG
 * variable, then the first in the table. Once made, it holds until setLanguageAndCode or reset.
 */
#include "engine/platform/localisation.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace eng::platform {

Localisation& Localisation::get() {
    static Localisation l;
    return l;
}

// Leaves the language stored in Prefs alone, so the next lookup takes it up again.
void Localisation::reset() {
    languages_.clear();
    terms_.clear();
    default_.clear();
    chosen_ = false;
    resourcesTried_ = false;
    name_.clear();
    code_.clear();
    onLanguageChanged.removeAll();
}

bool Localisation::loadTable(std::string_view jsonText) {
    // Exceptions are turned off here, so malformed text gives a discarded value, which the checks
    // below reject.
    auto root = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    auto langs = root.is_object() ? root.find("languages") : root.end();
    if (root.is_discarded() || !root.is_object() || langs == root.end() || !langs->is_array()) {
        log::warning("localisation: the table is not valid JSON with a \"languages\" array");
        return false;
    }
    std::vector<Language> languages;
    for (const auto& l : *langs) {
        if (!l.is_object() || !l.contains("name") || !l["name"].is_string() || !l.contains("code") ||
            !l["code"].is_string()) {
            log::warning("localisation: a language entry without a name and code was skipped");
            continue;
        }
        languages.push_back(Language{l["name"].get<std::string>(), l["code"].get<std::string>()});
    }
    // Both parts are built in locals and moved in at the end, so a rejected table leaves the
    // previous one untouched. A missing "terms" object still counts as success, with no terms.
    decltype(terms_) terms;
    if (auto t = root.find("terms"); t != root.end() && t->is_object()) {
        for (const auto& [key, perLang] : t->items()) {
            if (!perLang.is_object()) continue;
            auto& row = terms[key];
            for (const auto& [code, text] : perLang.items())
                if (text.is_string()) row[code] = text.get<std::string>();
        }
    }
    languages_ = std::move(languages);
    terms_ = std::move(terms);
    return true;
}

bool Localisation::loadFromResources(std::string_view path) {
    resourcesTried_ = true;
    auto text = Resources::loadText(path);
    return text && loadTable(*text);
}

void Localisation::setDefaultLanguage(std::string nameOrCode) { default_ = std::move(nameOrCode); }

const Localisation::Language* Localisation::findByName(std::string_view name) const {
    for (const auto& l : languages_)
        if (l.name == name) return &l;
    return nullptr;
}

const Localisation::Language* Localisation::findByCode(std::string_view code) const {
    for (const auto& l : languages_)
        if (l.code == code) return &l;
    return nullptr;
}

void Localisation::ensureChosen() {
    if (chosen_) return;
    // Before a table is loaded there is nothing to fall back to; choose later.
    std::string remembered = Prefs::getString(kLanguageKey);
    // A remembered language is taken without looking in the table, so it works before one is
    // loaded and may name a language the table lacks.
    if (!remembered.empty()) {
        name_ = remembered;
        code_ = Prefs::getString(kCodeKey);
        chosen_ = true;
        return;
    }
    if (languages_.empty()) return;
    const Language* pick = nullptr;
    if (!default_.empty()) {
        pick = findByName(default_);
        if (!pick) pick = findByCode(default_);
    }
    if (!pick) {
        const char* lang = std::getenv("LANG");
        if (lang && *lang) {
            std::string code(lang);
            // Cuts off region, encoding and variant, then lowers the case: "de_DE.UTF-8" becomes
            // "de". "C.UTF-8" becomes "c", which names no language and is passed over below.
            code = code.substr(0, code.find_first_of("_.@-"));
            for (char& c : code)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (!code.empty() && code != "c" && code != "posix") pick = findByCode(code);
        }
    }
    if (!pick) pick = &languages_.front();
    name_ = pick->name;
    code_ = pick->code;
    chosen_ = true;
}

const std::string& Localisation::currentLanguage() {
    ensureChosen();
    return name_;
}

const std::string& Localisation::currentCode() {
    ensureChosen();
    return code_;
}

void Localisation::setLanguageAndCode(std::string name, std::string code, bool remember, bool forceRefresh) {
    // Settles the old language first, so that setting the one already in force is not taken for a
    // change.
    ensureChosen();
    bool changed = !chosen_ || name != name_ || code != code_;
    name_ = std::move(name);
    code_ = std::move(code);
    chosen_ = true;
    if (remember) {
        Prefs::setString(kLanguageKey, name_);
        Prefs::setString(kCodeKey, code_);
    }
    // Listeners run last, when the new language is already in place and stored, so they can read
    // terms in it.
    if (changed || forceRefresh) onLanguageChanged.invoke();
}

std::optional<std::string> Localisation::term(std::string_view key) {
    ensureChosen();
    auto row = terms_.find(key);
    if (row == terms_.end()) return std::nullopt;
    auto it = row->second.find(code_);
    // An empty text counts as missing, so the caller gets nullopt rather than a blank.
    if (it == row->second.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

}  // namespace eng::platform
