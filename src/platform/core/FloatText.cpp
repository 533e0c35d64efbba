#include "platform/core/FloatText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>

namespace platform::FloatText {
namespace {

// The shortest round-trip digits of a finite, non-zero magnitude and the power of ten of the first:
// value = d.ddd × 10^exponent. fmt prints the same digits as to_chars; only its layout differs.
void ShortestDigits(float magnitude, std::string& digits, int& exponent) {
    const std::string text = fmt::format("{}", magnitude);
    std::string written; // every digit before the exponent, the point left out
    int pointAt = -1;    // how many of them stand before the point
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.')
            pointAt = static_cast<int>(written.size());
        else
            written += text[i];
    }
    if (pointAt < 0) pointAt = static_cast<int>(written.size());
    const int scale = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
    const std::size_t first = written.find_first_not_of('0');
    const std::size_t last = written.find_last_not_of('0');
    digits = written.substr(first, last - first + 1);
    exponent = pointAt - 1 - static_cast<int>(first) + scale;
}

} // namespace

std::string Shortest(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";

    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int count = static_cast<int>(digits.size());

    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    int fixedLength = 0;
    if (exponent >= 0)
        fixedLength = std::max(count, exponent + 1) + (count > exponent + 1 ? 1 : 0);
    else
        fixedLength = 2 + (-exponent - 1) + count;

    if (fixedLength <= scientificLength) {
        if (exponent >= count - 1) {
            // A whole number: in full, as printf's %.0f writes it (fixed wins only below ~1e14).
            return sign + std::to_string(static_cast<std::uint64_t>(std::fabs(value)));
        }
        if (exponent >= 0) return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string text = sign + digits.substr(0, 1);
    if (count > 1) text += "." + digits.substr(1);
    text += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) text += '0';
    return text + power;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// Decimal: digits with at most one point (at least one digit), then e/E, an optional sign and digits.
bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    int mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i == text.size();
}

bool IsNotANumber(std::string_view text) {
    if (EqualsNoCase(text, "nan")) return true;
    if (text.size() < 5 || !EqualsNoCase(text.substr(0, 4), "nan(") || text.back() != ')') return false;
    for (char c : text.substr(4, text.size() - 5))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

} // namespace

bool Parse(std::string_view token, float& value) {
    std::string_view body = token;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    const bool decimal = IsDecimal(body);
    if (!decimal && !EqualsNoCase(body, "inf") && !EqualsNoCase(body, "infinity") && !IsNotANumber(body))
        return false;
    // The grammar is checked above, so strtof sees nothing it reads differently (no blanks, signs,
    // hexadecimal); the program keeps the "C" locale, so the point is '.'.
    const std::string text(token);
    errno = 0;
    const float read = std::strtof(text.c_str(), nullptr);
    // Out of range: overflow, or a non-zero text that rounds to zero. Subnormals read, as from_chars
    // reads them.
    if (decimal && errno == ERANGE && (std::isinf(read) || read == 0)) return false;
    value = read;
    return true;
}

} // namespace platform::FloatText
