// The game's start-up and storage (tests/hardening/ProgressWriter.cpp) on a disk that is full or
// becomes full, and on a data folder it may not write: it plays on, says in the log what failed, and
// leaves on disk everything it had, so the next start with room finds it.
#include "HardeningSupport.h"
#include "ProgressLog.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>

using hardening::Committed;
namespace fs = std::filesystem;

namespace {

// A full disk: no file may grow past `bytes`, and the write that would says so instead of killing.
std::function<void()> FileSizeLimit(rlim_t bytes) {
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
}

// Root writes anywhere; without these capabilities (gone for good from the program it starts) it
// meets the permission bits as its owner does. Exit 125 when that cannot be arranged.
void WithoutPermissionOverride() {
    if (geteuid() != 0) return;
    for (int capability : {1 /* DAC_OVERRIDE */, 2 /* DAC_READ_SEARCH */, 3 /* FOWNER */})
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) _exit(125);
}

class StarvedDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        auto first = Run(3);
        ASSERT_TRUE(first.ExitedWith(0)) << Log();
        before.Apply(first.lines, 1);
        ASSERT_EQ(before.writes, 9);
        before.ExpectHeldIn(data.Path());
    }

    // The log comes through the pipe with the writer's lines: a file would meet the size limit too.
    hardening::Finished Run(int frames, const std::function<void()>& inChild = {}) {
        auto run = hardening::RunToEnd(hardening::WriterCommand(data.Path(), frames), {}, inChild);
        log.clear();
        std::vector<std::string> lines;
        for (auto& line : run.lines) {
            const bool writer = line.starts_with("start ") || line.starts_with("> ") ||
                                line.starts_with("pref ") || line.starts_with("save ") ||
                                line.starts_with("failed ");
            if (writer)
                lines.push_back(std::move(line));
            else
                log += line + "\n";
        }
        run.lines = std::move(lines);
        return run;
    }
    const std::string& Log() const { return log; }
    bool Logged(const std::string& line) const { return log.find(line) != std::string::npos; }
    std::string Store() const { return (data.Path() / platform::PlayerPrefs::fileName).string(); }
    std::string SaveFile() const { return (data.Path() / "data02.txt").string(); }
    static int Count(const std::vector<std::string>& lines, std::string_view prefix) {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.starts_with(prefix); }));
    }

    hardening::TempFolder data;
    std::string log;
    Committed before;
};

// A store that cannot be written is read into memory: the run starts from the 203 coins on disk, its
// two frames raise them to 204 and 205 in memory only, and the next start with room finds 203 again.

TEST_F(StarvedDiskTest, FullAtStartLeavesTheStoreAndTheSaveFileAsTheyWere) {
    auto starved = Run(2, FileSizeLimit(64));
    EXPECT_TRUE(starved.ExitedWith(0)) << Log();
    EXPECT_TRUE(Logged("[error] PlayerPrefs: the store " + Store() +
                       " cannot be written (disk I/O error); its progress was read, but nothing can be "
                       "saved in this run"))
        << Log();
    ASSERT_FALSE(starved.lines.empty());
    EXPECT_EQ(starved.lines.front(), "start 203");
    EXPECT_TRUE(
        Logged("[error] [SaveData] Exception: data02 cannot write " + SaveFile() + ": File too large"))
        << Log();
    EXPECT_EQ(Count(starved.lines, "failed save"), 2);

    // With room again: what was there before, nothing moved aside, no temporary file left.
    before.ExpectHeldIn(data.Path());
    EXPECT_TRUE(hardening::FilesStartingWith(data.Path(), ".data02").empty());
    auto again = Run(1);
    ASSERT_TRUE(again.ExitedWith(0));
    EXPECT_EQ(again.lines.front(), "start 203");
}

TEST_F(StarvedDiskTest, FillingUpKeepsEveryWriteThatTookAndLogsTheOthers) {
    // Room for the store's index and a few pages of journal, not for forty frames of writes.
    Committed during = before;
    auto starved = Run(40, FileSizeLimit(48 * 1024));
    EXPECT_TRUE(starved.ExitedWith(0)) << Log();
    during.Apply(starved.lines, 1);
    EXPECT_GT(during.writes, before.writes);
    EXPECT_GT(during.failures, 0);
    EXPECT_TRUE(Logged("[error] PlayerPrefs: cannot write key '")) << Log();

    during.ExpectHeldIn(data.Path());
    EXPECT_TRUE(hardening::FilesStartingWith(data.Path(), ".data02").empty());
}

TEST_F(StarvedDiskTest, AReadOnlyDataFolderIsLeftAsItWas) {
    const auto saved = hardening::ReadBytes(SaveFile());
    fs::permissions(data.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    auto readOnly = Run(2, WithoutPermissionOverride);
    if (readOnly.ExitedWith(125)) GTEST_SKIP() << "cannot run without write permission override";
    fs::permissions(data.Path(), fs::perms::owner_all, fs::perm_options::add);

    EXPECT_TRUE(readOnly.ExitedWith(0)) << Log();
    EXPECT_TRUE(Logged("[error] PlayerPrefs: the store " + Store() +
                       " cannot be written (attempt to write a readonly database); its progress was read, "
                       "but nothing can be saved in this run"))
        << Log();
    ASSERT_FALSE(readOnly.lines.empty());
    EXPECT_EQ(readOnly.lines.front(), "start 203");
    EXPECT_EQ(Count(readOnly.lines, "failed pref"), 0) << "the run goes on with its progress in memory";
    EXPECT_TRUE(Logged("[error] [SaveData] Exception: data02 cannot create a temporary file for " +
                       SaveFile() + ": Permission denied"))
        << Log();
    EXPECT_EQ(Count(readOnly.lines, "failed save"), 2);

    before.ExpectHeldIn(data.Path());
    EXPECT_EQ(hardening::ReadBytes(SaveFile()), saved);
}

} // namespace
