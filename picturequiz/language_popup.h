#pragma once
// The picture quiz's language list: one button per language of the data store, each with the
// language's name in upper case and its flag ("flags/<name>"). Choosing the language already
// in use only closes the list; choosing another stores it under "language", clears every saved
// revealed-letter count, loads that language's texts and loads the scene again, so every text
// and list is built anew. The back key closes the list.
//
// Rules:
//   - The list is built once, at its start, from the store's `Languages` in order.
//   - A missing flag logs a warning and the button keeps the template's picture.
//   - A button's press changes the language first, then plays "delete".
#include <string>

#include "engine/core/node.h"

class LanguagePopup : public eng::Component {
    ENG_COMPONENT(LanguagePopup, "LanguagePopup")
    // After the menu's back-key step, so one press closes only the list.
    ENG_PRIORITY(20)
public:
    static constexpr const char* kFlagFolder = "flags/";

    eng::Ref<eng::Node> field;
    // A button with a child text "Text"; the flag goes on its child image "Flag", or on the
    // button's own image when it has no such child.
    eng::Template languageTemplate;

    void SpawnLanguageButton(const std::string& item);
    void ChangeLanguage(const std::string& lang);
    void Hide() { node().setActive(false); }

    void onStart() override;
    void onUpdate() override;
};
