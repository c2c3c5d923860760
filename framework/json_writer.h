#pragma once
// The compact JSON writer of the word-connect save file: no whitespace, map members in insertion
// order, integers as plain decimal digits. Strings and keys are escaped ('"', '\' and control
// characters), so ordinary text comes out byte for byte as given while any text stays
// readable back.
#include <string>

#include "engine/util/json.h"

namespace WordGame {

// With `addQuoteEscapes` the result is the same text ready to sit inside a JSON string literal:
// every '"' becomes \" and every '\' becomes \\ (so {"id":"1"} reads {\"id\":\"1\"}).
// A null is written as null; fractional numbers in their shortest round-trip form with a '.'
// or an exponent; non-finite numbers as null.
std::string ConvertToJsonString(const eng::json::Json& data, bool addQuoteEscapes = false);

} // namespace WordGame
