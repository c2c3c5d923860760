#pragma once
// The letter board's pieces: a row of answer slots (`LetterField`) above a grid of letter tiles
// (`Letter`), the marker `LettersBoard` and the hint buttons `hintsScript`. Two screens use
// them, the word game's picture-answer level and the picture-tasks quiz; what the pieces need of
// the screen on show they ask its LetterBoardHost (board_host.h). The shared operations on tiles
// and slots are StaticBehaviors (static_behaviors.h); their look and templates are
// board_templates.h.
//
// Characters. One board character is one Unicode code point (`BoardChar` = char32_t). Answers
// and tiles are both split into code points, so the counts that size the board are code-point
// counts; a combining mark (the Devanagari vowel signs of the Hindi answers) is a tile and a
// slot of its own. Tiles show their character as the player's language writes it in capitals
// (Turkish "i" shows "İ"), and a tile matches an answer character when the tile's own character
// and the answer's, brought to upper case by the simple (one-to-one, locale-free) case map, are
// equal: "ς" and "σ" both match a "Σ" tile, "ı" and "i" both match either Turkish tile. A tile
// made from a text alone (no character) matches by that text.
//
// Spacers. A space, a comma and a slash in an answer are no letters: they show as gaps between
// the slots, get no tile, and the check and the hints skip them alike (IsSpacer).
//
// Lists. Tiles and slots are held as weak handles, so a list that outlives its board (the
// boards are destroyed by the screens) never reaches freed objects: dead entries are skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"

namespace eng {
class ClipPlayer;
}

// One character of an answer or a tile (a code point; see above).
using BoardChar = char32_t;
using BoardChars = std::vector<BoardChar>;

class Letter;
class LetterField;
using LetterList = std::vector<eng::Ref<Letter>>;
using LetterFieldList = std::vector<eng::Ref<LetterField>>;

namespace LetterBoard {
inline constexpr const char* kFadeIn = "FadeIn";
inline constexpr const char* kFadeOut = "FadeOut";
inline constexpr const char* kEmptySprite = "board_letter";
inline constexpr const char* kFilledSprite = "button_letter";
// Filled slot colour: red 121, green 85, blue 72 of 255 at opacity 0.999.
inline constexpr eng::Color kFilledColour{0.4745098f, 0.3333333f, 0.282353f, 0.999f};
inline constexpr eng::Color kEmptyColour{1, 1, 1, 1};
// Tile face and letters.
inline constexpr eng::Color kTileColour{1.0f, 0.91f, 0.76f, 1};
inline constexpr eng::Color kTileTextColour{0.27f, 0.18f, 0.13f, 1};
inline constexpr eng::Color kSlotTextColour{1, 1, 1, 1};

// Upper-case UTF-8 text of one board character (the simple case map).
std::string UpperText(BoardChar c);
// The tile face of a character in the language of `languageCode` ("tr", "el", ...; empty for
// none): its full upper case under that language's rules.
std::string DisplayText(BoardChar c, std::string_view languageCode);
bool IsSpacer(BoardChar c);
BoardChars WithoutSpacers(const BoardChars& chars);
// Code points of a UTF-8 text.
BoardChars Chars(std::string_view utf8);
// The matching rule: both sides in upper case are equal.
bool Matches(std::string_view tileText, BoardChar answerChar);

// Screen ratio r = longer side / shorter side of the engine's screen (0 without a screen).
float ScreenRatio();
// Font sizes of the tile and the slot text for a ratio and the small-font flag.
int TileFontSize(float ratio, bool smallFonts);
int SlotFontSize(float ratio, bool smallFonts);
} // namespace LetterBoard

// A tile. Its node carries a Button (wired to OnClick by the template), an Image, a ClipPlayer
// with "FadeIn" and "FadeOut", an opacity group, and a child "Text" whose text is `textField`.
class Letter : public eng::Component {
    ENG_COMPONENT(Letter, "Letter")
public:
    // The tile's letter as shown; empty once the letter has been revealed.
    eng::ui::Text* textField = nullptr;
    // The answer character the tile stands for; 0 for a tile known only by its text.
    BoardChar character = 0;
    // Raised with the tile when it is tapped.
    eng::Event<Letter*> Clicked;

    // Logs "it clicked" and raises Clicked.
    void OnClick();

    eng::ui::Button* button() const;
    eng::ui::Image* image() const;
    eng::ClipPlayer* animation() const;
    std::string text() const { return textField ? textField->text() : std::string(); }
    // What matching compares: the character in simple upper case, or the shown text for a tile
    // without one; empty once revealed (a revealed tile matches nothing).
    std::string matchText() const;
    bool tappable() const;
    void setTappable(bool on);
    // Plays a clip of the tile's animation; false when it has none of that name.
    bool Play(std::string_view clip);
    // Switches the tile's image and its child's text on or off (the template starts with both off).
    void SetVisualsOn(bool on);

    // Font size by screen ratio and the host screen's small-font flag (the template's size
    // stays when no host gives one).
    void onStart() override;
    std::unique_ptr<eng::Component> cloneComponent() const override;
    void remapRefs(const eng::RefRemap& remap) override;
};

// A slot. Its node carries an Image and a child "Text" whose text is `text`.
class LetterField : public eng::Component,
                    public eng::ui::BeginDragHandler,
                    public eng::ui::DragHandler,
                    public eng::ui::EndDragHandler {
    ENG_COMPONENT(LetterField, "LetterField")
public:
    eng::ui::Text* text = nullptr;
    bool isEmpty = true;   // no letter in the slot
    bool isLocked = false; // filled by a reveal; never emptied by ClearAll
    bool isLast = false;   // filled most recently by a tap; the backspace empties it
    bool isDragged = false;
    eng::Ref<Letter> letterReference; // the tile that filled it by a tap
    std::string matchText;            // the filling tile's matchText(); empty when empty

    eng::ui::Image* image() const;

    void onStart() override;
    // A horizontal drag of more than 200 px clears the board once per drag, through the host
    // screen's clear-all, when the host's option allows it (LetterBoardHost).
    void onBeginDrag(eng::ui::PointerEventData& e) override {}
    void onDrag(eng::ui::PointerEventData& e) override;
    void onEndDrag(eng::ui::PointerEventData& e) override;

    std::unique_ptr<eng::Component> cloneComponent() const override;
    void remapRefs(const eng::RefRemap& remap) override;
};

// Marker component placed in the scene.
class LettersBoard : public eng::Component {
    ENG_COMPONENT(LettersBoard, "LettersBoard")
};

// Hint buttons: Reveal, Bomb and Solve ask the host screen for hint 0, 1 and 2.
class hintsScript : public eng::Component {
    ENG_COMPONENT(hintsScript, "hintsScript")
public:
    std::vector<eng::Ref<eng::ui::Button>> buttons; // scene configuration, not read here
    // Class-wide; nothing raises it. Emptied between engine instances.
    static eng::Event<> OnHintClicked;

    void Reveal();
    void Bomb();
    void Solve();
};
