/*
 * Puts five calls into a log with room for three and checks that the last three remain, oldest
 * first, whether read by index, by iterator or from either end. The log is then cleared and must
 * take new calls as before.
 */
#include "platform/audio/AudioCallLog.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;

TEST(AudioCallLog, KeepsTheLatestCallsOldestFirst) {
    AudioCallLog log(3);
    // The long name is third of five, so it becomes the oldest survivor and front() must return it
    // whole.
    const std::string names[] = {"a", "b", "a rather long clip name that does not fit in place", "d", "e"};
    for (int i = 0; i < 5; ++i) log.push_back(i, "channel", names[i], 0.5f, AudioCallKind::OneShot);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.front().clip, names[2]);
    EXPECT_EQ(log.back().clip, "e");
    std::vector<int> order;
    for (const AudioCall& call : log) order.push_back(call.channel);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const AudioCall& c) { return c.clip == "d"; }), 1);
    EXPECT_EQ(log.end() - log.begin(), 3);
    EXPECT_EQ(log.begin()[1].clip, "d");

    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.begin(), log.end());
    log.push_back(7, "music", "theme", 1.0f, AudioCallKind::Play);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].clip, "theme");
    EXPECT_EQ(log[0].channelName, "music");
    EXPECT_EQ(log[0].kind, AudioCallKind::Play);
}
