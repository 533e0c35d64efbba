// The game's start-up and storage, saving progress on every frame (tests/hardening/ProgressWriter.cpp),
// killed with SIGKILL at random moments: every write it reported as done must be there afterwards,
// and the save file must be a whole record, the old one or the new one.
#include "HardeningSupport.h"
#include "ProgressLog.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <iostream>
#include <random>

using hardening::Committed;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(CrashSafetyTest, EveryReportedWriteSurvivesSigkillAtRandomMoments) {
    platform::Log::SetQuiet(true);
    hardening::TempFolder data, logs;
    const unsigned seed = std::random_device{}();
    std::cout << "CrashSafetyTest seed " << seed << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    Committed committed;
    int temporaryFilesLeft = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        hardening::ChildProcess writer(hardening::WriterCommand(data.Path(), 10'000'000),
                                       logs.Path() / "writer.err");
        ASSERT_TRUE(writer.ReadFirstLine(60s)) << hardening::ReadText(logs.Path() / "writer.err");
        const int startCoins = committed.prefs.contains("Coins") ? committed.prefs["Coins"] : 200;
        EXPECT_EQ(writer.lines.front(), "start " + std::to_string(startCoins));

        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(500, 150'000)(random));
        writer.ReadUntil(std::chrono::steady_clock::now() + delay);
        writer.Kill();
        writer.ReadToEnd(); // lines still in the pipe were written before the kill
        const int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        committed.Apply(writer.lines, 1);
        committed.ExpectHeldIn(data.Path());
        temporaryFilesLeft =
            static_cast<int>(hardening::FilesStartingWith(data.Path(), ".data02.txt.tmp-").size());
    }
    EXPECT_GT(committed.writes, 0);
    std::cout << "CrashSafetyTest: " << committed.writes << " writes over 8 kills, " << temporaryFilesLeft
              << " temporary save files left behind" << std::endl;

    // The game itself starts on the folder the kills left, finds nothing wrong and changes nothing but
    // the temporary files of cut-short saves, which it removes once they are a few seconds old.
    const auto old = fs::file_time_type::clock::now() - 1h;
    hardening::WriteText(data.Path() / ".data02.txt.tmp-Killed", "half a rec");
    for (const auto& name : hardening::FilesStartingWith(data.Path(), ".data02.txt.tmp-"))
        fs::last_write_time(data.Path() / name, old);
    auto game = hardening::RunToEnd(
        {LASTEVAC_GAME_EXE, "--headless", "--frames", "30", "--data-dir", data.Path().string()},
        logs.Path() / "game.err");
    EXPECT_TRUE(game.ExitedWith(0)) << hardening::ReadText(logs.Path() / "game.err");
    EXPECT_EQ(hardening::ReadText(data.Path() / "lastevac.log").find("[error]"), std::string::npos)
        << hardening::ReadText(data.Path() / "lastevac.log");
    EXPECT_NE(hardening::ReadText(data.Path() / "lastevac.log")
                  .find("[info] removed " + (data.Path() / ".data02.txt.tmp-Killed").string() +
                        ", left by a save that was cut short"),
              std::string::npos);
    EXPECT_TRUE(hardening::FilesStartingWith(data.Path(), ".data02.txt.tmp-").empty());
    committed.ExpectHeldIn(data.Path());
}

} // namespace
