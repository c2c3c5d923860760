#pragma once
// Term tables: terms x languages, each language having a display name ("English") and a
// two-letter code ("en"). Codes never carry regions.
//
// The first language comes from, in order: the remembered choice (plain preferences, keys
// kLanguageKey/kCodeKey, so deleting all preferences forgets it), the configured default,
// the language part of $LANG matched by code, then the table's first language.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace eng::platform {

class Localisation {
public:
    struct Language {
        std::string name;
        std::string code;
    };

    static constexpr const char* kLanguageKey = "eng.language";
    static constexpr const char* kCodeKey = "eng.languageCode";

    static Localisation& get();
    void reset(); // tables, choice, default and listeners

    // {"languages":[{"name":"English","code":"en"},...],"terms":{"key":{"en":"...",...}}}
    // Replaces the tables; false (with a warning) when the text is not such a table.
    bool loadTable(std::string_view jsonText);
    bool loadFromResources(std::string_view path = "localisation/terms");
    // True once loadFromResources has run (loaded or not) since the last reset: a table that
    // failed to load is not read again in the same run, as a large bad file would make every
    // lookup re-read it.
    bool resourcesTried() const { return resourcesTried_; }

    const std::vector<Language>& languages() const { return languages_; }

    // Name or code of a table language, used when nothing was remembered.
    void setDefaultLanguage(std::string nameOrCode);

    const std::string& currentLanguage();
    const std::string& currentCode();
    // Accepts any pair. Raises onLanguageChanged unless the pair is already current and
    // forceRefresh is false. `remember` writes the choice to the plain preferences (unsaved).
    void setLanguageAndCode(std::string name, std::string code, bool remember = true, bool forceRefresh = false);

    // Missing or empty → empty; the caller decides what to show.
    std::optional<std::string> term(std::string_view key);

    Event<> onLanguageChanged;

private:
    void ensureChosen();
    const Language* findByName(std::string_view name) const;
    const Language* findByCode(std::string_view code) const;

    std::vector<Language> languages_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms_; // key -> code -> text
    std::string default_;
    bool chosen_ = false;
    bool resourcesTried_ = false;
    std::string name_;
    std::string code_;
};

} // namespace eng::platform
