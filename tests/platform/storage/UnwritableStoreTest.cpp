// A store the game may read but not write: a read-only data folder or file, or a disk that is full when
// the game starts. The player still sees the progress in it, the game plays on with what changes kept
// in memory, the log says so once, and the file is left exactly as it was.
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Root writes anywhere; without these capabilities it meets the permission bits as an owner does.
bool DropPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[0].effective &= ~(1u << capability);
    return syscall(SYS_capset, &header, data) == 0;
}

void ReadOnlyFolder(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void ReadOnlyFolderAndFiles(const fs::path& folder) {
    for (auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read, fs::perm_options::replace);
    ReadOnlyFolder(folder);
}

void ReadOnlyFile(const fs::path& folder) {
    fs::permissions(folder / PlayerPrefs::fileName, fs::perms::owner_read, fs::perm_options::replace);
}

void FullDisk(const fs::path&) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
}

struct Unwritable {
    const char* name;
    bool journalLeft; // the last writer was killed: its values are still in the -wal file
    void (*make)(const fs::path& folder);
    const char* reason;

    friend void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }
};

class UnwritableStoreTest : public ::testing::TestWithParam<Unwritable> {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto& entry : fs::directory_iterator(folder.Path(), ec))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
    }

    // Runs `body` in a child process (permissions and limits stay there); false when it failed.
    template <class Body> bool InChild(Body body) {
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            body();
            std::fflush(stdout);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TempFolder folder;
};

TEST_P(UnwritableStoreTest, ProgressIsReadAndWritesStayInMemory) {
    platform::Log::SetQuiet(true);
    const fs::path store = folder.Path() / PlayerPrefs::fileName;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    PlayerPrefs::SetInt("Coins", 203);
    PlayerPrefs::SetString("GUNTYPEtypeA", "rifle");
    PlayerPrefs::Close();
    if (GetParam().journalLeft) {
        ASSERT_TRUE(InChild([&] {
            ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
            PlayerPrefs::SetInt("LevelReached", 4);
            _exit(0); // as if killed: the store is not closed
        }));
        ASSERT_TRUE(fs::exists(store.string() + "-wal"));
    }
    const std::string before = ReadText(store);
    const std::string journalBefore = ReadText(store.string() + "-wal");

    ASSERT_TRUE(InChild([&] {
        if (getuid() == 0) {
            ASSERT_TRUE(DropPermissionOverride());
        }
        GetParam().make(folder.Path());
        LogCapture capture;
        EXPECT_FALSE(PlayerPrefs::Open(folder.Path())) << "nothing can be saved in this run";
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "PlayerPrefs: the store " + store.string() +
                                                          " cannot be written (" + GetParam().reason +
                                                          "); its progress was read, but nothing can be "
                                                          "saved in this run"))
            << (capture.Entries().empty() ? "" : capture.Entries().front().message);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 200), 203);
        EXPECT_EQ(PlayerPrefs::GetString("GUNTYPEtypeA"), "rifle");
        EXPECT_EQ(PlayerPrefs::GetInt("LevelReached"), GetParam().journalLeft ? 4 : 0);

        // The game plays on: what changes reads back for the rest of the run, with no error per write.
        capture.Clear();
        PlayerPrefs::SetInt("Coins", 210);
        PlayerPrefs::DeleteKey("GUNTYPEtypeA");
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 210);
        EXPECT_FALSE(PlayerPrefs::HasKey("GUNTYPEtypeA"));
        EXPECT_TRUE(capture.Entries().empty());
        PlayerPrefs::Close();
    }));

    EXPECT_EQ(ReadText(store), before);
    EXPECT_EQ(ReadText(store.string() + "-wal"), journalBefore);
    TearDown();
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 203);
    PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableStoreTest,
                         ::testing::Values(Unwritable{"ReadOnlyFolder", false, ReadOnlyFolder,
                                                      "attempt to write a readonly database"},
                                           Unwritable{"ReadOnlyFilesAfterAKill", true, ReadOnlyFolderAndFiles,
                                                      "the file is read-only"},
                                           Unwritable{"ReadOnlyFile", false, ReadOnlyFile,
                                                      "the file is read-only"},
                                           Unwritable{"FullDisk", false, FullDisk, "disk I/O error"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
