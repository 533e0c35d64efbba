/*
 * Runs command lines through a parse over two option tables, the engine's and a game's, and checks
 * both outcomes. A good line leaves the exit code empty, and its values are then turned into
 * launch options in which the game's rows are looked up by name. A bad line, or a request for
 * help, fills the exit code instead.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A game's own rows, the way a game hands them in beside the engine's.
constexpr CommandLineOption GameRows[] = {
    {"--level", "N", "start level N", OptionKind::Integer, 1, 99},
    {"--bot", "", "let the bot play"},
    {"--bot-coins", "C", "coins for the bot", OptionKind::Integer, 0, 1000, "--bot"},
};

ParsedCommandLine Parse(std::vector<std::string> args) {
    // The program name goes first, as in argv, so the tests list only the options.
    args.insert(args.begin(), "game");
    ::testing::internal::CaptureStdout(); // --help and the errors print
    ::testing::internal::CaptureStderr();
    auto parsed =
        ParseCommandLine(args, {EngineOptions(), GameRows}, {"game", "A game.", "game 1.0", "KEYS"});
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(CommandLineTest, EngineAndGameRowsFillTheirOwnFields) {
    auto parsed =
        Parse({"--headless", "--frames", "30", "--seed", "18446744073709551615", "--level", "7", "--bot"});
    ASSERT_FALSE(parsed.exitCode);
    LaunchOptions options = ToLaunchOptions(parsed.values);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_FALSE(options.dev);
    EXPECT_EQ(options.game.Integer("--level"), 7);
    EXPECT_TRUE(options.game.Has("--bot"));
    EXPECT_FALSE(options.game.Has("--bot-coins"));
}

TEST(CommandLineTest, BadValuesAndMissingCompanionsStopWithAnError) {
    // 100 is above the row's limit of 99, and --bot-coins has a valid value but lacks the --bot
    // its row names.
    for (std::vector<std::string> args : {std::vector<std::string>{"--level", "100"},
                                          {"--level", "two"},
                                          {"--seed", "-1"},
                                          {"--bot-coins", "5"},
                                          {"--replay", "/no/such/file"},
                                          {"--no-such-option"}}) {
        auto parsed = Parse(args);
        ASSERT_TRUE(parsed.exitCode) << args[0];
        EXPECT_NE(*parsed.exitCode, 0) << args[0];
    }
    // Help sets an exit code too, so callers must ask whether there is one, not whether it is
    // non-zero.
    auto help = Parse({"--help"});
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, 0);
}

} // namespace
