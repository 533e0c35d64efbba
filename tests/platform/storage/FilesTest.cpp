/*
 * Tests the file layer under the saves: replacing a file as a whole, reading with a size limit,
 * deleting, and clearing away temporaries that an interrupted write left behind. The central
 * promise is that a reader finds either the old or the new content, even if the writer is killed.
 * Folder entries are counted after operations to catch leftovers, and errors are returned as text
 * through a parameter.
 */
#include "platform/storage/Files.h"

#include "support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::Files;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Filled(std::size_t size, std::uint8_t value) {
    return std::vector<std::uint8_t>(size, value);
}

// Counts folders, links and dot files too but does not descend, so a hidden temporary file raises
// the number.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FilesTest, ReplaceWritesAndOverwrites) {
    TempFolder folder;
    const auto file = folder.Path() / "save.txt";
    std::string error;
    ASSERT_TRUE(Files::Replace(file, Filled(10, 1), error)) << error;
    // The second content is shorter, so bytes left over from the first would show in the
    // comparison.
    ASSERT_TRUE(Files::Replace(file, Filled(3, 2), error)) << error;
    auto content = Files::ReadAll(file, error);
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(*content, Filled(3, 2));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file may be left behind";
}

TEST(FilesTest, FailedReplaceKeepsTheTargetAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto target = folder.Path() / "save.txt";
    // A file cannot be renamed over a folder, so the write gets as far as the final step and fails
    // there.
    fs::create_directory(target);
    std::string error;
    EXPECT_FALSE(Files::Replace(target, Filled(4, 1), error));
    EXPECT_EQ(error, "cannot replace " + target.string() + ": Is a directory");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);

    // Cleared so that the message of the first failure cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(Files::Replace(folder.Path() / "missing" / "save.txt", Filled(4, 1), error));
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, ReadersSeeOldOrNewContentWhileWritingAndAfterAKill) {
    TempFolder folder;
    const auto file = folder.Path() / "save.txt";
    // The two contents differ in both length and letter, so a cut or mixed read equals neither.
    const auto oldContent = Filled(300000, 'a');
    const auto newContent = Filled(200000, 'b');
    std::string error;
    ASSERT_TRUE(Files::Replace(file, oldContent, error));

    // The child rewrites the file without end, new content first, while the parent reads. It
    // leaves through _exit so that it does not run the parent's exit handlers or flush its copied
    // buffers.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string childError;
        for (int i = 0;; ++i)
            if (!Files::Replace(file, i % 2 ? oldContent : newContent, childError)) _exit(1);
    }
    for (int i = 0; i < 300; ++i) {
        auto content = Files::ReadAll(file, error);
        ASSERT_TRUE(content) << error;
        ASSERT_TRUE(*content == oldContent || *content == newContent)
            << "read " << i << " saw " << content->size();
    }
    // SIGKILL cannot be caught, so the child may stop at any point inside Replace. Waiting for it
    // ensures that no write is under way during the last read.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto content = Files::ReadAll(file, error);
    ASSERT_TRUE(content) << error;
    EXPECT_TRUE(*content == oldContent || *content == newContent);
}

TEST(FilesTest, ReadAllRefusesWhatItCannotRead) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(Files::ReadAll(folder.Path() / "missing", error));
    EXPECT_EQ(error, "cannot open " + (folder.Path() / "missing").string() + ": No such file or directory");
    EXPECT_FALSE(Files::ReadAll(folder.Path(), error));
    ASSERT_TRUE(Files::Replace(folder.Path() / "big", Filled(101, 0), error));
    // The limit is inclusive: 101 bytes are refused at 100 and accepted at 101.
    EXPECT_FALSE(Files::ReadAll(folder.Path() / "big", error, 100));
    EXPECT_TRUE(Files::ReadAll(folder.Path() / "big", error, 101));
}

TEST(FilesTest, ExistsAndDelete) {
    TempFolder folder;
    const auto file = folder.Path() / "save.txt";
    std::string error;
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_FALSE(Files::Exists(folder.Path())) << "a folder is not a file";
    ASSERT_TRUE(Files::Replace(file, Filled(1, 1), error));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file, error)) << error;
    EXPECT_FALSE(Files::Exists(file));
    // Deleting a file that is already gone counts as an error, not as success.
    EXPECT_FALSE(Files::Delete(file, error));
    EXPECT_EQ(error, "cannot delete " + file.string() + ": No such file or directory");
}

// What a kill in the middle of Replace leaves, next to what must survive the start-up clean-up.
TEST(FilesTest, RemoveStaleTemporariesTakesOnlyAbandonedFilesOfItsOwnPattern) {
    TempFolder folder;
    const auto& dir = folder.Path();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Dates the file back an hour unless told otherwise, far beyond the 2 s age limit used below.
    auto make = [&](const std::string& name, bool isOld = true) {
        std::ofstream(dir / name) << "partial";
        if (isOld) fs::last_write_time(dir / name, old);
    };
    make(".data02.txt.tmp-a1B2c3");
    make(".prefs.json.tmp-ZZZZZZ");
    make(".data02.txt.tmp-Fresh1", false); // another copy of the game may be writing it
    make(".data02.txt.tmp-Held01");        // a writer holds it
    // All of these are old, so only their names protect them: suffix too short, text after the
    // suffix, no leading dot, no name before the suffix, and a character that is neither letter
    // nor digit.
    for (const char* kept : {"data02.txt", ".data02.txt.tmp-abc", ".data02.txt.tmp-abcdef.bak",
                             "data02.txt.tmp-abcdef", "..tmp-abcdef", ".data02.txt.tmp-ab_def"})
        make(kept);
    // These entries have matching names but are a folder, a file one level down and a link, none
    // of which may be taken.
    fs::create_directory(dir / ".folder.tmp-abcdef");
    fs::create_directory(dir / "sub");
    make("sub/.data02.txt.tmp-abcdef");
    fs::create_symlink(dir / "data02.txt", dir / ".link.tmp-abcdef");
    fs::last_write_time(dir / "data02.txt", old);

    // The lock belongs to this open file, so another open of the same path meets it even within
    // one process. It must be held until the clean-up has returned.
    int held = open((dir / ".data02.txt.tmp-Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::vector<std::string> errors;
    auto removed = Files::RemoveStaleTemporaries(dir, std::chrono::seconds(2), errors);
    close(held);

    // Folder listings come in no fixed order, so the result is sorted before comparing.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed,
              (std::vector<fs::path>{dir / ".data02.txt.tmp-a1B2c3", dir / ".prefs.json.tmp-ZZZZZZ"}));
    EXPECT_TRUE(errors.empty());
    for (const auto& path : removed) EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    // 4 temporaries, 6 kept names, 2 folders and 1 link make 13 entries; 11 remain after the two
    // removals.
    EXPECT_EQ(EntriesIn(dir), 13u - removed.size());
    EXPECT_TRUE(fs::exists(dir / "sub/.data02.txt.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(dir / "data02.txt")) << "the link's target stays";

    // A folder that does not exist means there is nothing to clean, not an error.
    EXPECT_TRUE(Files::RemoveStaleTemporaries(dir / "missing", std::chrono::seconds(2), errors).empty());
    EXPECT_TRUE(errors.empty());
}

} // namespace
