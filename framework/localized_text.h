#pragma once
// A text that shows a localised term and follows language changes. Without the term in the
// current language it shows `fallback` (so a missing translation never shows a raw key).
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"

class LocalizedText : public eng::Component {
    ENG_COMPONENT(LocalizedText, "LocalizedText")
public:
    std::string term;
    std::string fallback;
    // Put before / after the looked-up text ("Level " + number, for example).
    std::string prefix, suffix;
    // When set, takes the place of "{0}" in the looked-up text, so a term can put its number
    // where its language wants it ("{0} hints", "Hinweise: {0}").
    std::string argument;

    void Refresh();
    void onStart() override;
    void onDestroy() override;

    // The term in the current language, or `fallback`.
    static std::string Lookup(const std::string& term, const std::string& fallback);
    // Adds the component to `node` (which carries a Text) and shows the term at once.
    static LocalizedText* Attach(eng::Node& node, std::string term, std::string fallback);
    // What a caption set while the game runs goes through, so it keeps following the language:
    // the node's own component (added when it has none) takes the term and the text around it,
    // and shows it at once. A plain text set over a followed one would be lost at the next
    // change, so such texts never go through Text::setText alone.
    static LocalizedText* Show(eng::Node& node, std::string term, std::string fallback, std::string suffix = {},
                               std::string argument = {});

private:
    eng::EventToken token_{};
    bool subscribed_ = false;
};
