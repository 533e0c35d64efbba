// The store after a crash keeps its latest writes in its journal (prefs.sqlite3-wal) and the journal's
// index (-shm). A journal damaged or cut short, as a power cut or a full disk leaves it, must cost only
// the writes at its damaged end: the store opens without being moved aside, everything before the
// crash is there, and of the writes in the journal a prefix survives.
#include "HardeningSupport.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <random>

using platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

constexpr int earlierKeys = 40;
constexpr int journalKeys = 200;
constexpr std::uintmax_t walHeader = 32, walFrame = 24 + 4096;

std::string Key(const char* kind, int i) {
    return kind + std::to_string(i);
}

// Writes in a child that dies without closing the store, so the writes stay in the journal.
void WriteIntoTheJournalAndDie(const fs::path& folder) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!PlayerPrefs::Open(folder)) _exit(2);
        for (int i = 0; i < journalKeys; ++i) PlayerPrefs::SetInt(Key("journal", i), i);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

void Scramble(const fs::path& file, std::uintmax_t from, std::uintmax_t count) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(from));
    std::mt19937 random(11);
    for (std::uintmax_t i = 0; i < count; ++i) io.put(static_cast<char>(random()));
}

struct Damage {
    const char* name;
    void (*apply)(const fs::path& wal, const fs::path& shm);
    bool keepsEveryJournalWrite;

    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

std::uintmax_t Frames(const fs::path& wal) {
    return (fs::file_size(wal) - walHeader) / walFrame;
}

const Damage damages[] = {
    {"CutInsideAFrame",
     [](const fs::path& wal, const fs::path&) {
         fs::resize_file(wal, walHeader + Frames(wal) / 2 * walFrame + 1000);
     },
     false},
    {"DamagedFrame",
     [](const fs::path& wal, const fs::path&) {
         Scramble(wal, walHeader + Frames(wal) / 2 * walFrame + 500, 64);
     },
     false},
    {"DamagedHeader", [](const fs::path& wal, const fs::path&) { Scramble(wal, 0, walHeader); }, false},
    {"EmptyJournal", [](const fs::path& wal, const fs::path&) { fs::resize_file(wal, 0); }, false},
    {"DamagedIndex", [](const fs::path&, const fs::path& shm) { Scramble(shm, 0, fs::file_size(shm)); },
     true},
    {"MissingIndex", [](const fs::path&, const fs::path& shm) { fs::remove(shm); }, true},
};

class StoreJournalTest : public ::testing::TestWithParam<Damage> {};

TEST_P(StoreJournalTest, CostsOnlyTheWritesAtTheDamagedEnd) {
    platform::Log::SetQuiet(true);
    hardening::TempFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    for (int i = 0; i < earlierKeys; ++i) PlayerPrefs::SetInt(Key("earlier", i), i * 3);
    PlayerPrefs::Close(); // the last connection folds the journal into the store

    WriteIntoTheJournalAndDie(folder.Path());
    const fs::path store = folder.Path() / PlayerPrefs::fileName;
    const fs::path wal = store.string() + "-wal", shm = store.string() + "-shm";
    ASSERT_TRUE(fs::exists(wal) && fs::exists(shm));
    ASSERT_GE(Frames(wal), 8u);
    GetParam().apply(wal, shm);

    platform::LogCapture capture;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    for (const auto& entry : capture.Entries())
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.message;
    EXPECT_TRUE(hardening::FilesStartingWith(folder.Path(), "prefs.sqlite3.corrupt").empty());
    for (int i = 0; i < earlierKeys; ++i) EXPECT_EQ(PlayerPrefs::GetInt(Key("earlier", i), -1), i * 3) << i;

    int kept = 0;
    while (kept < journalKeys && PlayerPrefs::HasKey(Key("journal", kept))) {
        EXPECT_EQ(PlayerPrefs::GetInt(Key("journal", kept), -1), kept);
        ++kept;
    }
    for (int i = kept; i < journalKeys; ++i)
        EXPECT_FALSE(PlayerPrefs::HasKey(Key("journal", i))) << "a gap at " << kept;
    if (GetParam().keepsEveryJournalWrite)
        EXPECT_EQ(kept, journalKeys);
    else
        EXPECT_LT(kept, journalKeys);

    // The store takes writes again and keeps them.
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreJournalTest, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
