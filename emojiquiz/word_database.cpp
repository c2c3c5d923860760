/*
 * Fills the English and Spanish rows when the component is created and hands out single texts by
 * row and column.
 */
#include "emojiquiz/word_database.h"

void Word_Database::onCreate() {
    // A text's position is the column number callers pass, such as 2 for the play button, so both
    // languages must list their texts in the same order.
    uiTextsLang[0] = {"LEVEL",
                      "COMPLETED",
                      "PLAY",
                      "Solve puzzle for me",
                      "Show one random\nletter of the answer",
                      "coins",
                      "OK",
                      "NO",
                      "<b>You win!</b>\nWe haven't more\nquiz for you.\n<b>Do you want restart?</b>",
                      "You don't have the\nnecessary coins."};
    uiTextsLang[1] = {"NIVEL",
                      "COMPLETADO",
                      "JUGAR",
                      "Resolver puzzle\n por mi",
                      "Mostrar una letra\nde la respuesta",
                      "monedas",
                      "OK",
                      "NO",
                      "<b>¡Ganaste!</b>\nNo tenemos mas\npreguntas para ti.\n<b>¿Quieres reiniciar?</b>",
                      "No tienes las\nmonedas necesarias."};
}

const std::string& Word_Database::Text(int row, int column) const {
    // Being static, the empty string outlives the call, which keeps the returned reference valid
    // for an index outside the table.
    static const std::string kEmpty;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kEmpty;
    return uiTextsLang[size_t(row)][size_t(column)];
}
