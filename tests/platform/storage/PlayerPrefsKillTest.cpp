/*
 * Checks that a PlayerPrefs write is durable once its call has returned, by killing the writer. In
 * each round a forked child writes keys and sends each index down a pipe; the parent kills it
 * after a random number of reports, reopens the folder and compares the reported keys. The rounds
 * share one folder, so later ones open a store that earlier children left behind.
 */
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::PlayerPrefs;

namespace {

std::string Key(int round, int i) {
    return "round" + std::to_string(round) + "key" + std::to_string(i);
}

// Writes keys one by one and reports each write once the call has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int round, int count, int reportFd) {
    if (!PlayerPrefs::Open(folder)) _exit(2);
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            PlayerPrefs::SetInt(Key(round, i), i * 7 + round);
        else
            PlayerPrefs::SetString(Key(round, i), "value" + std::to_string(i));
        // Sent only after the Set call returned, so an index the parent reads stands for a
        // finished write.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
}

TEST(PlayerPrefsKillTest, EveryWriteThatReturnedSurvivesSigkill) {
    platform::Log::SetQuiet(true);
    TempFolder folder;
    constexpr int keyCount = 2000;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int round = 0; round < 4; ++round) {
        PlayerPrefs::Close(); // the child opens its own connection
        const int killAfter = std::uniform_int_distribution<int>(1, 500)(random);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(folder.Path(), round, keyCount, fds[1]);
        }
        // While the parent held this end open, read would never see end of file and the loop would
        // hang.
        close(fds[1]);
        std::vector<int> reported;
        int index = 0;
        while (read(fds[0], &index, sizeof index) == sizeof index) {
            reported.push_back(index);
            // Reading goes on after the kill: with killAfter 100 and 130 indices already sent, all
            // 130 are checked.
            if (static_cast<int>(reported.size()) == killAfter) kill(child, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // A fast child may finish before the signal lands, so exit code 0 passes too; 2 and 3 are
        // its own failures.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        ASSERT_GE(static_cast<int>(reported.size()), killAfter);

        platform::LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
        EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().message;
        // Written numbers are at least 0, so the default -1 exposes a lost key.
        for (int i : reported) {
            if (i % 2 == 0)
                ASSERT_EQ(PlayerPrefs::GetInt(Key(round, i), -1), i * 7 + round) << Key(round, i);
            else
                ASSERT_EQ(PlayerPrefs::GetString(Key(round, i)), "value" + std::to_string(i))
                    << Key(round, i);
        }
    }
    PlayerPrefs::Close();
}

} // namespace
