#include "core/SaveDataUtil.h"

#include "core/CoinData.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

using platform::BinaryFormatter;
using platform::LogCapture;
using platform::LogLevel;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, which then fails the comparison with the expected record.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed by
// the end of the statement and can be loaded on the next line.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The record for 123 coins as the fixture holds it; other balances differ only in bytes 122-125.
Bytes ExpectedFile(std::int32_t coin) {
    // A missing or short fixture makes at() below throw instead of letting the patch write past
    // the end.
    Bytes bytes = ReadBytes(fs::path(LASTEVAC_TEST_FIXTURES) / "savefile" / "data02-coin123.txt");
    // Lowest byte first: 500 is 0x1F4 and becomes f4 01 00 00. The cast to unsigned comes before
    // the shift so that -1 gives ff four times.
    for (int i = 0; i < 4; ++i)
        bytes.at(122 + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(coin) >> (8 * i));
    return bytes;
}

// A std::string, so that it can be joined into the expected messages and serve as a default
// argument below.
const std::string gameAssembly(SaveDataUtil::assemblyName);

class SaveDataUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::DataFolder::Set(folder.Path());
    }
    // Runs before the folder member is destroyed, so the data folder setting does not outlast the
    // folder it names.
    void TearDown() override { platform::DataFolder::Reset(); }

    // The tests pass the bare name "data02" to SaveData and LoadData; the extension is added by
    // them.
    fs::path File() const { return folder.Path() / "data02.txt"; }

    TempFolder folder;
    LogCapture capture;
};

TEST_F(SaveDataUtilTest, WritesTheExactRecordAndReadsItBack) {
    for (std::int32_t coin : {0, 123, -1}) {
        SCOPED_TRACE(coin);
        // Drops the messages of the previous coin value, which would otherwise satisfy the log
        // checks of this round.
        capture.Clear();
        SaveDataUtil::SaveData("data02", CoinData{coin}, true);
        EXPECT_EQ(ReadBytes(File()), ExpectedFile(coin));
        auto loaded = SaveDataUtil::LoadData<CoinData>("data02", true);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->coin, coin);

        EXPECT_TRUE(capture.Contains(LogLevel::Info, "path : " + File().string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "[LoadData] Done: data02"));
        // The time of saving is unknown, so only its shape is matched. The path is literal text
        // inside a pattern, so its special characters are escaped first: a.b becomes a\.b.
        // regex_match needs the whole message to fit, so nothing may follow the path.
        const std::regex done(
            "\\[SaveData\\] Done: data02 \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n" +
            std::regex_replace(File().string(), std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&"));
        EXPECT_TRUE(std::any_of(capture.Entries().begin(), capture.Entries().end(),
                                [&](const auto& e) { return std::regex_match(e.message, done); }));
    }
}

TEST_F(SaveDataUtilTest, ReadsAFileWrittenElsewhere) {
    fs::copy_file(fs::path(LASTEVAC_TEST_FIXTURES) / "savefile" / "data02-coin123.txt", File());
    auto loaded = SaveDataUtil::LoadData<CoinData>("data02", true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coin, 123);
}

// Neither a missing version nor a different one keeps a record from loading. A different assembly
// name does, as the OtherAssembly case below shows.
TEST_F(SaveDataUtilTest, AcceptsOtherVersionsOfTheGameAssembly) {
    for (const char* assembly : {"Assembly-CSharp", "Assembly-CSharp, Version=1.2.3.4, Culture=neutral"}) {
        WriteBytes(File(), BinaryFormatter::Serialize({"CoinData", assembly, {{"coin", std::int32_t{9}}}}));
        auto loaded = SaveDataUtil::LoadData<CoinData>("data02", true);
        ASSERT_TRUE(loaded) << assembly;
        EXPECT_EQ(loaded->coin, 9);
    }
}

struct BadFile {
    // Also becomes the last part of the test's name, where gtest accepts only letters, digits and
    // underscores, and wants each name to be unique.
    const char* name;
    // A function, so the bytes are built when the test runs and not while the table is being put
    // together.
    std::function<Bytes()> content;
    // The part of the log line that follows the file name.
    std::string message;

    // Found by gtest when it prints the parameter; without it a failure would show the raw bytes
    // of the struct.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

// For damage the serializer would not produce: starts from the good record of 123 coins and lets
// the caller change its bytes.
Bytes Patched(std::function<void(Bytes&)> change) {
    Bytes bytes = ExpectedFile(123);
    change(bytes);
    return bytes;
}

// The defaults are those of a valid record, so a case spells out only what it gets wrong.
Bytes CoinDataWith(std::vector<platform::SerializedMember> members, std::string className = "CoinData",
                   std::string assembly = gameAssembly) {
    return BinaryFormatter::Serialize({std::move(className), std::move(assembly), std::move(members)});
}

// A suite of its own, because the parameters apply to every test in it; the plain tests of the
// base fixture run once.
class SaveDataUtilRejectTest : public SaveDataUtilTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SaveDataUtilRejectTest, LogsTheExceptionAndGivesNothing) {
    WriteBytes(File(), GetParam().content());
    EXPECT_FALSE(SaveDataUtil::LoadData<CoinData>("data02", true));
    // On a mismatch the last captured message is printed, which is normally the error that was
    // logged instead.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[LoadData]: Exception: data02 " + GetParam().message))
        << (capture.Entries().empty() ? "" : capture.Entries().back().message);
    EXPECT_FALSE(capture.Contains("[LoadData] Done: data02"));
}

// The byte positions in the messages follow from the fixture. Cut to 100 bytes, the class name has
// its length at byte 98 and one byte left of the 8 in "CoinData"; cut to 124, the value starting
// at byte 122 has two of its four. "cash" is as long as "coin", so writing it over byte 112 moves
// nothing else.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataUtilRejectTest,
    ::testing::Values(
        BadFile{"OtherClass",
                [] {
                    return CoinDataWith({{"coin", std::int32_t{5}}}, "GunData");
                },
                "expected CoinData (Assembly-CSharp), found GunData (" + gameAssembly + ")"},
        BadFile{"OtherAssembly",
                [] {
                    return CoinDataWith({{"coin", std::int32_t{5}}}, "CoinData", "Tools, Version=1.0.0.0");
                },
                "expected CoinData (Assembly-CSharp), found CoinData (Tools, Version=1.0.0.0)"},
        BadFile{"MemberOfAnotherName",
                [] { return Patched([](Bytes& b) { std::copy_n("cash", 4, b.begin() + 112); }); },
                "CoinData must have exactly one member, coin of type Int32, but has cash of type Int32"},
        BadFile{"MemberOfAnotherType",
                [] {
                    return CoinDataWith({{"coin", std::int64_t{5}}});
                },
                "CoinData must have exactly one member, coin of type Int32, but has coin of type Int64"},
        BadFile{
            "ExtraMember",
            [] {
                return CoinDataWith({{"coin", std::int32_t{5}}, {"bonus", std::int32_t{1}}});
            },
            "CoinData must have exactly one member, coin of type Int32, but has coin of type Int32, bonus of "
            "type Int32"},
        BadFile{"NoMembers", [] { return CoinDataWith({}); },
                "CoinData must have exactly one member, coin of type Int32, but has none"},
        BadFile{"TruncatedInClassName", [] { return Patched([](Bytes& b) { b.resize(100); }); },
                "the class name at byte 98 claims 8 bytes but only 1 follow"},
        BadFile{"TruncatedInValue", [] { return Patched([](Bytes& b) { b.resize(124); }); },
                "the data ends at byte 124 inside the value of member 'coin'"},
        BadFile{"HugeLengthPrefix",
                [] {
                    return Patched([](Bytes& b) {
                        // The length is stored in groups of 7 bits, lowest first, with the top bit
                        // meaning that more follow. ff ff ff ff 07 is therefore 4 * 7 + 3 = 31 one
                        // bits, or 2147483647. The old length took one byte, so four are inserted
                        // and the rest of the file shifts along.
                        b[22] = 0xff;
                        b.insert(b.begin() + 23, {0xff, 0xff, 0xff, 0x07});
                    });
                },
                "the library name at byte 22 claims 2147483647 bytes but only 104 follow"},
        BadFile{"Empty", [] { return Bytes{}; }, "the data ends at byte 0 before the stream header"},
        BadFile{"Text",
                [] {
                    // The character '1' has the code 49, which is the record type the message
                    // reports.
                    return Bytes{'1', '2', '3'};
                },
                "expected the stream header (record type 0) at byte 0, found record type 49"}),
    [](const auto& info) { return std::string(info.param.name); });

// The single directory entry also shows that saving leaves no temporary or backup file beside the
// record.
TEST_F(SaveDataUtilTest, SavingTwiceKeepsOnlyTheLastRecord) {
    SaveDataUtil::SaveData("data02", CoinData{500}, true);
    SaveDataUtil::SaveData("data02", CoinData{7}, true);
    EXPECT_EQ(ReadBytes(File()), ExpectedFile(7));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// An empty optional does not even create the file, while a filled one gives the same bytes as a
// plain CoinData.
TEST_F(SaveDataUtilTest, AnEmptyRecordWritesNothing) {
    SaveDataUtil::SaveData("data02", std::optional<CoinData>{}, true);
    EXPECT_FALSE(fs::exists(File()));
    SaveDataUtil::SaveData("data02", std::optional<CoinData>{CoinData{4}}, true);
    EXPECT_EQ(ReadBytes(File()), ExpectedFile(4));
}

// Unlike SaveData and LoadData, which are given the bare name, ExistsFile needs the full file
// name.
TEST_F(SaveDataUtilTest, ExistsFileAddsNoExtension) {
    SaveDataUtil::SaveData("data02", CoinData{1}, true);
    EXPECT_FALSE(SaveDataUtil::ExistsFile("data02"));
    EXPECT_TRUE(SaveDataUtil::ExistsFile("data02.txt"));
}

// An absent file is an ordinary situation, so it is logged as a warning and not as the error a
// damaged file gives.
TEST_F(SaveDataUtilTest, MissingFilesAreReportedAsWarnings) {
    EXPECT_FALSE(SaveDataUtil::LoadData<CoinData>("never", true));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[LoadData] Error never NOT found"));
    SaveDataUtil::DeleteData("data02");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[DeleteData] Error data02 NOT found"));
}

TEST_F(SaveDataUtilTest, DeleteDataRemovesTheFile) {
    SaveDataUtil::SaveData("data02", CoinData{1}, true);
    SaveDataUtil::DeleteData("data02");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(SaveDataUtil::LoadData<CoinData>("data02", true));
}

// The save must not throw: the reason goes to the log, and the folder that blocks the name is
// still there afterwards.
TEST_F(SaveDataUtilTest, AFailedSaveIsLoggedAndKeepsWhatWasThere) {
    fs::create_directory(File()); // nothing can take the name of a folder
    SaveDataUtil::SaveData("data02", CoinData{1}, true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[SaveData] Exception: data02 cannot replace " +
                                                      File().string() + ": Is a directory"));
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(SaveDataUtilTest, WithoutDefaultTheFileIsRelativeToTheCurrentFolder) {
    TempFolder work;
    const auto previous = fs::current_path();
    fs::current_path(work.Path());
    SaveDataUtil::SaveData("data02", CoinData{3}, false);
    auto loaded = SaveDataUtil::LoadData<CoinData>("data02", false);
    // Restored before the first ASSERT, which would leave the test on failure and keep the whole
    // process in the temporary folder.
    fs::current_path(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coin, 3);
    EXPECT_EQ(ReadBytes(work.Path() / "data02.txt"), ExpectedFile(3));
    EXPECT_FALSE(fs::exists(File()));
}

} // namespace
