/*
 * Compares FloatText with the standard library's to_chars and from_chars, which serve as the
 * reference for both directions. One test writes a large set of floats, compares the text byte for
 * byte and reads it back to the same bits. The other feeds hand-picked tokens to both parsers and
 * demands the same verdict and, where a token is accepted, the same value.
 */
#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What the standard library writes; stored files and replays hold these bytes.
std::string StandardText(float value) {
    char buffer[64];
    // Without a precision argument to_chars writes the shortest text that reads back to the same
    // float. It adds no terminating zero, so the string is cut at the returned pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float FromBits(std::uint32_t bits) {
    float value;
    // Copying the bytes is the defined way to view an integer's bits as a float; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<float> InterestingFloats() {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 0.1f,
                                 0.5f,
                                 2.5f,
                                 100.0f,
                                 1e6f,
                                 1234567.0f,
                                 123456792.0f,
                                 0.001f,
                                 0.0001f,
                                 1e-5f,
                                 3.14159274f,
                                 16777216.0f,
                                 16777217.0f,
                                 1e13f,
                                 1e14f,
                                 1e15f,
                                 9.999999e14f,
                                 1e-45f,
                                 1e-40f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::epsilon()};
    // Every power of ten and its neighbours, where fixed and scientific trade places.
    for (int e = -45; e <= 38; ++e) {
        // At the low end these are subnormals, whose lower neighbour can be zero. At e = 38 the
        // product -p * 7 is beyond the float range and becomes -inf, so the list is not purely
        // finite and the round trip must cope with that as well.
        float p = std::pow(10.0f, static_cast<float>(e));
        values.insert(values.end(),
                      {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity()),
                       p * 1.5f, -p * 7});
    }
    // Whole numbers of every length and fractions with a few places, as a level or a replay holds them.
    for (int i = 0; i < 4000; ++i) {
        // Quarter steps from -500 to 499.75, then sixtieths, then whole numbers up to 394961235,
        // well past 2^24, where floats can no longer hold every integer.
        values.push_back(static_cast<float>(i) * 0.25f - 500.0f);
        values.push_back(static_cast<float>(i) / 60.0f);
        values.push_back(static_cast<float>(i) * 98765.0f);
    }
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(18);
    for (int i = 0; i < 200000; ++i) {
        float value = FromBits(static_cast<std::uint32_t>(random()));
        // A NaN has to stay out: its text does not carry all its bits, so the bitwise comparison
        // after reading back could fail.
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

TEST(FloatText, WritesTheStandardLibrarysShortestTextAndReadsItBack) {
    for (float value : InterestingFloats()) {
        const std::string text = FloatText::Shortest(value);
        ASSERT_EQ(text, StandardText(value)) << "bits of " << value;
        // A start value that shows up if Parse reports success without writing its result.
        float read = 12345;
        ASSERT_TRUE(FloatText::Parse(text, read)) << text;
        // Compares bits because == would accept 0 for -0 and lose the sign.
        ASSERT_EQ(std::memcmp(&read, &value, sizeof value), 0) << text;
    }
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FloatText::Shortest(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatText, ReadsAndRejectsTokensAsTheStandardLibraryDoes) {
    const char* tokens[] = {"0",      "-0",       "1",
                            "1.",     ".5",       "-.5",
                            "1.5e3",  "1.5E-3",   "2e+02",
                            "007",    "1e-45",    "1e-40",
                            "1e-50",  "-1e-50",   "1e50",
                            "3.5e38", "0e999",    "inf",
                            "-INF",   "Infinity", "nan",
                            "nan(1)", "",         "-",
                            "+1",     " 1",       "1 ",
                            "1e",     "1e+",      "0x10",
                            "1.2.3",  "e5",       ".",
                            "--1",    "1,5",      "1f",
                            "nan(",   "infin",    "12345678901234567890",
                            "1e-38"};
    for (const char* token : tokens) {
        const std::size_t length = std::strlen(token);
        float standard = 0;
        auto result = std::from_chars(token, token + length, standard);
        // The whole token must be used up. For "1f" from_chars succeeds but stops before the f, so
        // it counts as rejected; "1e50" is rejected because it is out of range.
        const bool standardReads = result.ec == std::errc{} && result.ptr == token + length;
        float read = 0;
        ASSERT_EQ(FloatText::Parse(token, read), standardReads) << '"' << token << '"';
        if (!standardReads) continue;
        // NaN never equals itself and its bits may differ between the two parsers, so only the
        // kind of value is compared.
        if (std::isnan(standard))
            EXPECT_TRUE(std::isnan(read)) << token;
        else
            EXPECT_EQ(std::memcmp(&read, &standard, sizeof read), 0) << token;
    }
}

} // namespace
