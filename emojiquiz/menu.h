#pragma once
// The emoji quiz's start menu in world space: sprites with 2D colliders and world-space texts
// under "MENU", driven by pointer releases.
//
// Order and rules, each frame (update phase):
//   release - nothing happens unless the primary pointer was released this frame; the pointer
//             is turned into a world point by the main camera at depth 10 and a zero-length
//             2D ray is cast there. No collider hit, nothing happens. Let n be the name of the
//             object hit:
//   play    - "buttonPlay" or "CircleLevel": the clip "nextQuiz" plays on "Main Camera" (the
//             list stays as it is);
//   box     - "LanguagesContainer": closes the list when open, else opens it: the background
//             copy "ObscureBackground(Clone)" at (-8, 0, -1.08), then one button per name of
//             the word table other than the current one, in table order, from (-9.37, -3.783)
//             upwards in steps of 0.7, each a child of the box named "buttonLanguage" + name
//             with the name on its child "LanguageText"; slot i of `instantiatedButtons` holds
//             the button of name i (the current name's slot keeps what it held);
//   cover   - "ObscureBackground(Clone)": closes the list;
//   pick    - then, whatever the above did: the first slot holding a live object named n picks
//             its name: "language" = the name, "numberLanguae" = that language's number in the
//             system's language table (a name the table does not know leaves the number as it
//             was, with a warning), the creation step runs again, and the list closes.
//   close   - CloseLanguages: the button position goes back to its start, the background copy
//             and every live button are destroyed (slots are not emptied), the list is marked
//             closed and the menu texts are written again (Texts_Changer).
// Creation step: "language" is read, or set to the first name of the word table when absent
// (an empty table leaves no language, logged); the box's "ActualLanguage" shows it.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/util/math.h"

class Menu : public eng::Component {
    ENG_COMPONENT(Menu, "EmojiQuiz.Menu")
public:
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kLanguageNumberKey = "numberLanguae";
    static constexpr const char* kClipName = "nextQuiz";
    static inline const eng::Vector3 kFirstButtonPosition{-9.37f, -3.783f, -1.72f};
    static inline const eng::Vector3 kBackgroundPosition{-8, 0, -1.08f};
    static constexpr float kButtonStep = 0.7f;

    // One language button: a sprite with a collider and a child "LanguageText" with a TextMesh.
    eng::Template languageButton;
    // The cover behind the open list: a sprite with a collider; its template is named
    // "ObscureBackground", so its copy is "ObscureBackground(Clone)".
    eng::Template obscuredBackGround;
    eng::Vector3 positionButton = kFirstButtonPosition;
    std::vector<eng::Ref<eng::Node>> instantiatedButtons;
    bool showLanguageButtons = false;
    std::string actualLanguage;

    void ClicDetections();
    void CloseLanguages();
    // The creation step (also run after a pick).
    void ReadLanguage();

    void onCreate() override { ReadLanguage(); }
    void onStart() override;
    void onUpdate() override { ClicDetections(); }

private:
    void OpenLanguages();
    void PlayNextQuizClip();
    void Pick(const std::string& hitName);
};
