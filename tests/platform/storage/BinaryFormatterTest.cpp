/*
 * Checks that the binary save format reads back what it wrote and refuses damaged data with an
 * exact reason. Round trips compare whole objects, covering each value type and long names. The
 * rejection suite takes one small valid stream, damages it at a known offset and compares the full
 * error text, so both the layout and the wording are fixed by these tests.
 */
#include "platform/storage/BinaryFormatter.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using platform::BinaryFormatter;
using platform::SerializedClass;

namespace {

// Most integers lie at or near a limit of their type, so reading with the wrong width or sign
// shows: 250 does not fit a signed byte, nor 60000 a signed short. 1.5 and -2.25 are exact in
// binary, so comparing for equality is sound.
TEST(BinaryFormatterTest, EveryPrimitiveTypeReadsBackAsWritten) {
    const SerializedClass object{"Sample",
                                 "Lib, Version=1.0.0.0",
                                 {{"flag", true},
                                  {"byte", std::uint8_t{250}},
                                  {"sbyte", std::int8_t{-5}},
                                  {"short", std::int16_t{-30000}},
                                  {"ushort", std::uint16_t{60000}},
                                  {"int", std::numeric_limits<std::int32_t>::min()},
                                  {"uint", std::uint32_t{4000000000u}},
                                  {"long", std::int64_t{-1234567890123}},
                                  {"ulong", std::numeric_limits<std::uint64_t>::max()},
                                  {"single", 1.5f},
                                  {"double", -2.25}}};
    std::string error;
    auto read = BinaryFormatter::Deserialize(BinaryFormatter::Serialize(object), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, object);
}

TEST(BinaryFormatterTest, LongNamesUseMultiByteLengthPrefixes) {
    // Each prefix byte carries 7 bits of the length: 300 is above 127 and needs two bytes, 20000
    // is above 16383 and needs three.
    const SerializedClass object{std::string(300, 'C'), std::string(20000, 'L'), {{"m", std::int32_t{1}}}};
    std::string error;
    auto read = BinaryFormatter::Deserialize(BinaryFormatter::Serialize(object), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, object);
}

// Layout of the base record: header 0-16, library 17-25 ("Lib"), class 26-49 ("Sample", one
// member "a"; binary type at 44, primitive type at 45, library id at 46), value 50-53, end 54.
struct Malformed {
    const char* name;
    // Damages the valid bytes in place; it may also change their number.
    std::function<void(std::vector<std::uint8_t>&)> change;
    std::string message;

    // GoogleTest finds this function by its name and then prints the case name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }
};

class BinaryFormatterRejectTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(BinaryFormatterRejectTest, RefusesWithTheReason) {
    auto bytes = BinaryFormatter::Serialize({"Sample", "Lib", {{"a", std::int32_t{5}}}});
    // The offsets in the table hold only for this layout: 17 + 9 + 24 + 4 + 1 = 55 bytes. A change
    // of format stops here instead of causing puzzling mismatches later.
    ASSERT_EQ(bytes.size(), 55u);
    GetParam().change(bytes);
    std::string error;
    EXPECT_FALSE(BinaryFormatter::Deserialize(bytes, error));
    EXPECT_EQ(error, GetParam().message);
}

// Writes the lowest byte first, as the format does: 0x7fffffff becomes ff ff ff 7f.
void SetInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Each case leaves the bytes ahead of the damage valid, so the reader gets as far as the check
// under test. In the library record the length is at byte 22 and the name at 23 to 25; cutting to
// 24 bytes leaves one of the three letters. The member count at 38 is signed, so 0xffffffff is
// reported as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryFormatterRejectTest,
    ::testing::Values(
        Malformed{"Empty", [](auto& b) { b.clear(); }, "the data ends at byte 0 before the stream header"},
        Malformed{"NotAHeader", [](auto& b) { b[0] = 7; },
                  "expected the stream header (record type 0) at byte 0, found record type 7"},
        Malformed{"Version", [](auto& b) { b[9] = 2; }, "unsupported format version 2.0"},
        Malformed{"CutInsideLibraryName", [](auto& b) { b.resize(24); },
                  "the library name at byte 22 claims 3 bytes but only 1 follow"},
        Malformed{"OverlongLengthPrefix",
                  [](auto& b) {
                      // All five bytes have the top bit set, meaning that more follow, yet a
                      // 32-bit length never needs more than five. The prefix is therefore refused
                      // before any length is used.
                      b.insert(b.begin() + 22, {0x83, 0x80, 0x80, 0x80, 0x80});
                  },
                  "bad length prefix of the library name at byte 22"},
        Malformed{"HugeMemberCount", [](auto& b) { SetInt32(b, 38, 0x7fffffff); },
                  "class Sample claims 2147483647 members, more than the data can hold"},
        Malformed{"NegativeMemberCount", [](auto& b) { SetInt32(b, 38, 0xffffffff); },
                  "class Sample claims -1 members, more than the data can hold"},
        Malformed{"ObjectIsNotTheRoot", [](auto& b) { b[27] = 9; }, "the object id 9 is not the root id 1"},
        Malformed{"NotPrimitive", [](auto& b) { b[44] = 1; },
                  "member 'a' of class Sample is not a primitive (binary type 1)"},
        Malformed{"UnsupportedPrimitive", [](auto& b) { b[45] = 18; },
                  "member 'a' of class Sample has the unsupported primitive type 18"},
        Malformed{"OtherLibrary", [](auto& b) { b[46] = 3; },
                  "class Sample names library 3 but the data declares library 2"},
        Malformed{"CutInsideValue", [](auto& b) { b.resize(52); },
                  "the data ends at byte 52 inside the value of member 'a'"},
        Malformed{"NoMessageEnd", [](auto& b) { b[54] = 12; },
                  "expected the message end (record type 11) at byte 54, found record type 12"},
        Malformed{"TrailingData", [](auto& b) { b.push_back(0); },
                  "extra data after the message end: 1 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryFormatterTest, RefusesDuplicateMembersAndNonBooleanBytes) {
    std::string error;
    // Serialize writes both members without complaint; it is the reader that refuses the repeated
    // name.
    EXPECT_FALSE(BinaryFormatter::Deserialize(
        BinaryFormatter::Serialize({"S", "L", {{"a", std::int32_t{1}}, {"a", std::int32_t{2}}}}), error));
    EXPECT_EQ(error, "member 'a' of class S appears twice");

    auto bytes = BinaryFormatter::Serialize({"S", "L", {{"b", true}}});
    // A Boolean takes one byte and the message end one more, so the value is the last byte but
    // one. Only 0 and 1 are valid there.
    bytes[bytes.size() - 2] = 2;
    EXPECT_FALSE(BinaryFormatter::Deserialize(bytes, error));
    EXPECT_EQ(error, "member 'b' at byte " + std::to_string(bytes.size() - 2) + " holds 2, not a Boolean");
}

// Only the part before the first comma counts, so versions may differ, but Game2 is not Game and
// an empty name does not match.
TEST(BinaryFormatterTest, AssembliesMatchByTheirSimpleName) {
    EXPECT_TRUE(
        BinaryFormatter::SameAssembly("Game, Version=0.0.0.0, Culture=neutral", "Game, Version=2.1.0.0"));
    EXPECT_TRUE(BinaryFormatter::SameAssembly("Game", "Game, Version=0.0.0.0"));
    EXPECT_FALSE(BinaryFormatter::SameAssembly("Game2, Version=0.0.0.0", "Game, Version=0.0.0.0"));
    EXPECT_FALSE(BinaryFormatter::SameAssembly("", "Game"));
}

} // namespace
