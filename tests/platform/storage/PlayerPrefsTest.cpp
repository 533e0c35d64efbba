/*
 * Tests a key-value store that keeps integers and strings in one SQLite file. The store is reached
 * through static calls, so its open state is shared by the whole process and each test has to
 * close it before its folder goes away. The first group writes through the store and reopens it to
 * see what reached the file. The second group puts a damaged or foreign file in place first and
 * expects it to be moved aside unchanged and replaced by an empty, working store.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <vector>

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists stores that were set aside. SQLite's -wal and -shm companions are skipped, so one moved
// store counts as one entry.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// Goes to SQLite directly to build files the store itself wouldn't write; sqlite3_open creates the
// file when it's absent. ASSERT_EQ needs a void function and returns only from here, not from the
// test that called.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // Closing drops what the store holds in memory, so reads after this have to come from the
    // file.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    }
    fs::path StoreFile() const { return folder.Path() / PlayerPrefs::fileName; }

    TempFolder folder;
};

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndOpen) {
    const std::pair<std::string, int> ints[] = {
        {"Coins", 200}, {"zero", 0}, {"negative", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
    // Keys and values with quotes and SQL in them must be stored as plain data. The last value is
    // built with a length of 3, because without it the string would stop at the zero byte and hold
    // just 'a'.
    const std::pair<std::string, std::string> strings[] = {
        {"GUNTYPEtypeA", "rifle"},
        {"empty", ""},
        {"unicode", "\xc3\xbc\xc3\xa9 \xe2\x98\x85"},
        {"x'); DROP TABLE prefs; --", "it's \"quoted\""},
        {"nul", std::string("a\0b", 3)},
    };
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : strings) PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt("Coins", 250); // overwrite, not a second row

    Reopen();
    // 12345 isn't among the written values, so a lost key can't pass by returning the default.
    for (const auto& [key, value] : ints)
        EXPECT_EQ(PlayerPrefs::GetInt(key, 12345), key == "Coins" ? 250 : value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(PlayerPrefs::GetString(key, "default"), value) << key;
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheDefaultAndWriteNothing) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, ReadingTheOtherTypeGivesTheDefault) {
    PlayerPrefs::SetString("text", "12");
    PlayerPrefs::SetInt("number", 5);
    // '12' looks like a number, but no conversion takes place: the stored type is string, so the
    // caller's 7 comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("number", "x"), "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("text"));

    // A write of the other type replaces the value and its type.
    PlayerPrefs::SetInt("text", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 3);
    EXPECT_EQ(PlayerPrefs::GetString("text", "x"), "x");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");

    PlayerPrefs::DeleteAll();
    Reopen();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    PlayerPrefs::SetInt("c", 9); // the store still takes writes afterwards
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 9);
}

// Reads are answered from memory once a key has been seen: every change must keep that answer equal
// to what the store holds, before and after it is opened again.
TEST_F(PlayerPrefsTest, WhatIsReadAgainIsWhatTheStoreHolds) {
    // Gives has/int/string for each key in a fixed order. An int of 4 reads '1/4/-', as the string
    // read falls back to '-'; an absent key reads '0/-1/-'.
    auto readAll = [] {
        std::vector<std::string> seen;
        for (const char* key : {"gun", "name", "gone", "never"})
            seen.push_back(std::to_string(PlayerPrefs::HasKey(key)) + "/" +
                           std::to_string(PlayerPrefs::GetInt(key, -1)) + "/" +
                           PlayerPrefs::GetString(key, "-"));
        return seen;
    };
    readAll(); // every key seen as absent first
    PlayerPrefs::SetInt("gun", 3);
    PlayerPrefs::SetString("name", "rifle");
    PlayerPrefs::SetInt("gone", 1);
    // Reading here gets the first values remembered, so the changes below have to replace them and
    // not just fill a gap.
    readAll();
    PlayerPrefs::SetInt("gun", 4);
    PlayerPrefs::SetInt("name", 2); // the other type replaces it
    PlayerPrefs::DeleteKey("gone");
    const auto inMemory = readAll();
    EXPECT_EQ(inMemory, (std::vector<std::string>{"1/4/-", "1/2/-", "0/-1/-", "0/-1/-"}));
    Reopen();
    EXPECT_EQ(readAll(), inMemory);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(readAll(), (std::vector<std::string>(4, "0/-1/-")));
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreIsInMemoryOnly) {
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("memory", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("memory"), 1);
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("memory"));
}

TEST_F(PlayerPrefsTest, FailedWriteIsLoggedAndChangesNothing) {
    PlayerPrefs::SetInt("Coins", 200);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock on a second connection without changing any data, so
    // the next SetInt fails as locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    PlayerPrefs::SetInt("Coins", 500);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PlayerPrefs: cannot write key 'Coins' in " +
                                                      StoreFile().string() + ": database is locked"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The read gives 200, not 500: after a failed write, memory still matches the file.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 200);
}

// Each case leaves a file in place of the store that must not be used.
struct BrokenStore {
    const char* name;
    void (*make)(const fs::path& file, const fs::path& folder);

    friend void PrintTo(const BrokenStore& c, std::ostream* os) { *os << c.name; }
};

void Garbage(const fs::path& file, const fs::path&) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<char> bytes(8192);
    for (auto& b : bytes) b = static_cast<char>(random());
    WriteBytes(file, bytes);
}

void ShortText(const fs::path& file, const fs::path&) {
    WriteBytes(file, {'h', 'e', 'l', 'l', 'o'});
}

// 600 values of 150 characters make at least 90,000 bytes, well past the 12,288 that DamagedPage
// needs. Closing at the end leaves the file free to be edited.
void FillStore(const fs::path& folder) {
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    for (int i = 0; i < 600; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(150, 'a' + i % 26));
    PlayerPrefs::Close();
}

void TruncatedStore(const fs::path& file, const fs::path& folder) {
    FillStore(folder);
    fs::resize_file(file, fs::file_size(file) / 2);
}

void DamagedPage(const fs::path& file, const fs::path& folder) {
    FillStore(folder);
    auto bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 12288u);
    // Overwrites 4,096 bytes from offset 8,192. The start of the file, with SQLite's header, stays
    // intact, so looking at the header alone wouldn't reveal the damage.
    std::fill(bytes.begin() + 8192, bytes.begin() + 12288, '\xaa');
    WriteBytes(file, bytes);
}

void WrongSchema(const fs::path& file, const fs::path&) {
    // A sound SQLite file whose prefs table lacks a type column. Its Coins row holds 5, so the
    // test's expected 200 shows that nothing is taken from it.
    RawSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('Coins', 5)");
}

void PrefsIsAView(const fs::path& file, const fs::path&) {
    // Has the columns key, type and value, but as a view, so checking column names isn't enough.
    RawSql(file, "CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x AS key, x AS type, x AS value FROM t");
}

// Doesn't derive from PlayerPrefsTest, whose SetUp would open a store before the broken file is in
// place.
class BrokenStoreTest : public ::testing::TestWithParam<BrokenStore> {};

TEST_P(BrokenStoreTest, IsMovedAsideAndTheGameStartsEmpty) {
    platform::Log::SetQuiet(true);
    TempFolder folder;
    const fs::path file = folder.Path() / PlayerPrefs::fileName;
    GetParam().make(file, folder.Path());
    const auto original = ReadBytes(file);

    LogCapture capture;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 200), 200);
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));

    auto moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original) << "the broken store must be kept as found";
    const auto& entries = capture.Entries();
    // The reason in brackets differs from case to case, so just the text before and after it is
    // compared.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
        return e.level == LogLevel::Error &&
               e.message.starts_with("PlayerPrefs: the store " + file.string() + " is unusable (") &&
               e.message.ends_with("it was moved to " + moved[0].string() +
                                   " and the game starts from an empty store");
    }));

    // The new store is a working one: writes persist and the next start finds nothing wrong.
    PlayerPrefs::SetInt("Coins", 77);
    PlayerPrefs::Close();
    capture.Clear();
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 77);
    // Still 1: a second start mustn't move the new store aside.
    EXPECT_EQ(MovedAside(folder.Path()).size(), 1u);
    EXPECT_TRUE(capture.Entries().empty());
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoreTest,
    ::testing::Values(BrokenStore{"Garbage", Garbage}, BrokenStore{"ShortText", ShortText},
                      BrokenStore{"Truncated", TruncatedStore}, BrokenStore{"DamagedPage", DamagedPage},
                      BrokenStore{"WrongSchema", WrongSchema}, BrokenStore{"PrefsIsAView", PrefsIsAView}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
