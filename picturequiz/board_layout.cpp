/*
 * Chooses the letter board's measurements from tables and constants, without touching the screen
 * or keeping state. A caller first turns the screen ratio into a band, then asks for the layout of
 * that band and answer length. One-row answers take their cell size from the table by length,
 * while three-row answers use a fixed size per band.
 */
#include "picturequiz/board_layout.h"

#include <array>

namespace {

// Tablet cells have a width and a height; the phone and tall values serve as both.
struct Row {
    int from, to;   // lengths, inclusive
    float tablet, tabletY, phone, tall;  // 0: kept
};

// Tablet cells are a little taller than wide; phone and tall cells are square.
constexpr std::array<Row, 16> kCells{{
    {2, 5, 120, 125, 110, 110},
    {6, 6, 120, 125, 110, 102},
    {7, 7, 100, 105, 100, 90},
    {8, 8, 90, 95, 90, 77},
    {9, 9, 90, 95, 80, 70},
    {10, 10, 85, 90, 73, 62},
    {11, 11, 80, 85, 68, 57},
    {12, 12, 70, 75, 60, 52},
    {13, 13, 65, 70, 56, 47},
    {14, 14, 65, 70, 52, 45},
    {15, 15, 60, 60, 47, 45},
    {16, 22, 0, 0, 0, 45},
    {24, 24, 0, 0, 0, 42},
    {25, 25, 0, 0, 0, 47},
    {26, 26, 0, 0, 0, 42},
    {27, 28, 0, 0, 0, 55},
}};

} // namespace

// Each test needs only its upper limit because the smaller ratios have already returned. 1920 /
// 1080 = 1.78 is a phone, 4 / 3 = 1.33 a tablet and 2400 / 1080 = 2.22 a tall phone.
ScreenBand BandOf(float r) {
    if (r <= 0) return ScreenBand::None;
    if (r <= 1.67f) return ScreenBand::Tablet;
    if (r <= 2.03f) return ScreenBand::Phone;
    return ScreenBand::Tall;
}

// An empty result means the cell keeps its size. Length 12 on a phone gives 60 x 60; length 20
// gives 45 x 45 on a tall phone but nothing on a phone or tablet, where that row holds 0.
std::optional<eng::Vector2> AnswerCellFor(ScreenBand band, int length) {
    for (const Row& row : kCells) {
        // The ranges do not overlap, so at most one row matches. Lengths outside them, such as 1,
        // 23 or 29, fall through to the empty result.
        if (length < row.from || length > row.to) continue;
        switch (band) {
            case ScreenBand::Tablet:
                if (row.tablet > 0) return eng::Vector2{row.tablet, row.tabletY};
                return std::nullopt;
            case ScreenBand::Phone:
                if (row.phone > 0) return eng::Vector2{row.phone, row.phone};
                return std::nullopt;
            case ScreenBand::Tall:
                if (row.tall > 0) return eng::Vector2{row.tall, row.tall};
                return std::nullopt;
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

BoardLayout LayoutFor(ScreenBand band, int length, bool threeRows) {
    BoardLayout l;
    l.band = band;
    switch (band) {
        case ScreenBand::Tablet:
            l.answerGridUp = 136;
            l.letterGridUp = threeRows ? 45 : 70;
            if (threeRows) {
                l.answerCell = eng::Vector2{60, 60};
                l.answerHeight = 190;
                l.letterCell = {90, 95};
            } else {
                l.answerHeight = 130;
                l.letterCell = {103, 108};
            }
            break;
        case ScreenBand::Phone:
            l.answerGridUp = 20;
            if (threeRows) {
                l.answerCell = eng::Vector2{50, 50};
                l.answerHeight = 170;
                l.letterCell = {65, 65};
            } else {
                l.answerHeight = 140;
                l.letterCell = {82, 87};
            }
            break;
        case ScreenBand::Tall:
            l.answerGridUp = 20;
            if (threeRows) {
                l.answerCell = eng::Vector2{42, 42};
                l.answerHeight = 170;
                l.letterCell = {56, 56};
            } else {
                l.answerHeight = 140;
                l.letterCell = {70, 75};
            }
            break;
        default:
            // Without a band all sizes stay 0 and no answer cell is set.
            return l;
    }
    // Runs only for one row, otherwise the table would overwrite the fixed three-row cell set
    // above.
    if (!threeRows) l.answerCell = AnswerCellFor(band, length);
    return l;
}
