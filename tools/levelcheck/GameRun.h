#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelcheck {

// One headless run of the game executable on a level, in a data folder of its own.
struct GameRunRequest {
    std::filesystem::path executable;
    int level = 1;
    int frames = 60;
    unsigned long long seed = 1;
    bool bot = false;
    std::optional<int> botCoins;      // with bot: the coins it may spend in the shop first
    std::filesystem::path workFolder; // created; holds the run's data folder and its output
};

struct GameRunResult {
    bool started = false;
    int exitCode = -1;
    bool botMissing = false; // the build has no bot yet
    std::optional<std::string> outcome;
    std::optional<double> gameTime;
    std::optional<long long> frames;
    std::optional<double> winTime;      // game time of the victory, when the bot reports it
    std::optional<int> coinsEarned;     // coins the bot picked up during the level
    std::vector<std::string> problems;  // warnings and errors of the run's log
    std::optional<long> peakResidentKb; // the run's largest resident size, as /usr/bin/time -f %M tells it
};

GameRunResult RunGame(const GameRunRequest& request);

// The parts of a run's output that the checks read; split from RunGame so they can be tested.
void ReadReport(const std::string& stdoutText, GameRunResult& result);
void ReadLog(const std::string& stderrText, GameRunResult& result);

// Frames a bot run gets: twice the par time at 60 frames a second, and a second for the run to end.
int BotFrameBudget(double parSeconds);
// Problems of a bot run that had BotFrameBudget(par) frames; none when the bot won in time.
std::vector<std::string> JudgeBotRun(const GameRunResult& run, double parSeconds);

} // namespace levelcheck
