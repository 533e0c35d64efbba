/*
 * Checks the level order, memory reading and coin tally of bot runs, the tally through one shared
 * run that lives from Begin to End.
 */
#include "game/bot/BotRun.h"

#include "game/bot/ProcessMemory.h"

#include <gtest/gtest.h>

using namespace game;

TEST(BotRunTest, AllLevelRunsWrapToTheFirstLevel) {
    struct Case {
        int level, last, next;
    };
    // At or past the last level the next is 1, so 9 of 4 wraps too.
    for (const Case& c :
         {Case{1, 4, 2}, Case{3, 4, 4}, Case{4, 4, 1}, Case{1, 1, 1}, Case{9, 4, 1}, Case{0, 4, 1}})
        EXPECT_EQ(NextLevelOf(c.level, c.last), c.next) << c.level << " of " << c.last;
}

TEST(BotRunTest, ResidentMemoryComesFromTheStatusLines) {
    // The peak is VmHWM's 5120, not VmPeak's 900.
    const auto memory = ParseResidentMemory("Name:\tlastevac\nVmPeak:\t  900 kB\nVmHWM:\t  5120 kB\n"
                                            "VmRSS:\t  4096 kB\nRssAnon:\t 100 kB\n");
    EXPECT_EQ(memory.peakKb, 5120);
    EXPECT_EQ(memory.currentKb, 4096);
    // A field name inside another line is not the field.
    EXPECT_EQ(ParseResidentMemory("XVmRSS: 7 kB\n").currentKb, 0);
    EXPECT_GT(ReadResidentMemory().currentKb, 0);
}

TEST(BotRunTest, CoinGainsCountAsEarnedAndLossesAsSpent) {
    BotRun::Begin({});
    // The first balance is only the baseline: +15 and +25 make 40 earned, -50 and -100 make 150
    // spent.
    for (int balance : {200, 215, 215, 165, 190, 90}) BotRun::Current()->WatchCoins(balance);
    nlohmann::json report;
    BotRun::Current()->Report(report);
    BotRun::End();
    EXPECT_EQ(report["coinsEarned"], 40);
    EXPECT_EQ(report["coinsSpent"], 150);
}
