/*
 * Resolves a term through the platform's localisation and writes the finished string to the Text
 * on the same node. Attach and Show fill in the fields and refresh at once; onStart refreshes
 * again and subscribes, so that each language change runs Refresh, until onDestroy removes the
 * handler.
 */
#include "framework/localized_text.h"

#include "engine/platform/localisation.h"
#include "engine/ui/text.h"
#include "engine/util/numbers.h"

std::string LocalizedText::Lookup(const std::string& term, const std::string& fallback) {
    // A term that is found but empty counts as missing, so the fallback covers it too.
    if (auto t = eng::platform::Localisation::get().term(term); t && !t->empty()) return *t;
    return fallback;
}

void LocalizedText::Refresh() {
    eng::ui::Text* text = getComponent<eng::ui::Text>();
    if (!text) return;
    std::string shown = Lookup(term, fallback);
    // Filled in before the prefix and suffix are joined on, so a "{0}" in either of those stays as
    // written.
    if (!argument.empty()) shown = eng::fmt(shown, argument);
    text->setText(prefix + shown + suffix);
}

void LocalizedText::onStart() {
    Refresh();
    // A second subscription would overwrite the token, and the first handler could then no longer
    // be removed.
    if (!subscribed_) {
        token_ = eng::platform::Localisation::get().onLanguageChanged.add(
            [self = eng::Ref<LocalizedText>(this)] {
                if (auto* t = self.get()) t->Refresh();
            });
        subscribed_ = true;
    }
}

void LocalizedText::onDestroy() {
    if (subscribed_) eng::platform::Localisation::get().onLanguageChanged.remove(token_);
    subscribed_ = false;
}

LocalizedText* LocalizedText::Attach(eng::Node& node, std::string term, std::string fallback) {
    auto* lt = node.addComponent<LocalizedText>();
    lt->term = std::move(term);
    lt->fallback = std::move(fallback);
    lt->Refresh();
    return lt;
}

LocalizedText* LocalizedText::Show(eng::Node& node, std::string term, std::string fallback, std::string suffix,
                                   std::string argument) {
    auto* lt = node.getComponent<LocalizedText>();
    if (!lt) lt = node.addComponent<LocalizedText>();
    lt->term = std::move(term);
    lt->fallback = std::move(fallback);
    lt->prefix.clear();
    lt->suffix = std::move(suffix);
    lt->argument = std::move(argument);
    lt->Refresh();
    return lt;
}
