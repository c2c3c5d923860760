#pragma once
// The letter board's sizes by screen band and answer length: which hint panel shows, how far
// the answer and letter grids move up, the answer height and the cell sizes. Pure numbers; the
// screen (UIManager) applies them.
//
// Bands by r = longer screen side / shorter side: tablet r <= 1.67, phone 1.67 < r <= 2.03,
// tall phone r > 2.03. The phone band reaches to 2.03 so that no ratio falls between bands.
// A length whose answer cell is "kept" leaves the cell as the scene set it (none here).
#include <optional>

#include "engine/util/math.h"

enum class ScreenBand { None, Tablet, Phone, Tall };

struct BoardLayout {
    ScreenBand band = ScreenBand::None;
    float answerGridUp = 0;
    float letterGridUp = 0;
    float answerHeight = 0;
    eng::Vector2 letterCell;
    std::optional<eng::Vector2> answerCell;
};

// None for a ratio of 0 or less (no screen).
ScreenBand BandOf(float ratio);
// The answer cell of a one-row answer of `length` characters (spaces included).
std::optional<eng::Vector2> AnswerCellFor(ScreenBand band, int length);
BoardLayout LayoutFor(ScreenBand band, int length, bool threeRows);
