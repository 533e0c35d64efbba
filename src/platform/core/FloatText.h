#pragma once

#include <string>
#include <string_view>

namespace platform::FloatText {

// The shortest text that reads back as the same float, spelt as std::to_chars(first, last, value)
// spells it: fixed or scientific, whichever is shorter (fixed on a tie), whole numbers in full. Stored
// files and replays keep these bytes on every toolchain, also where the standard library has no
// floating-point to_chars (the web build's).
std::string Shortest(float value);

// Reads the whole token as std::from_chars(first, last, value) reads a float in its general format:
// an optional '-', decimal digits with an optional point and exponent, or inf/infinity/nan. Fails on
// any other character and on values out of a float's range (as from_chars does: subnormals read).
bool Parse(std::string_view token, float& value);

} // namespace platform::FloatText
