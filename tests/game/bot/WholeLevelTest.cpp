// Whole levels played by the game executable, headless, as CI and the level designers run them.
#include "platform/storage/PlayerPrefs.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct GameRun {
    std::string dataDir;
    FILE* pipe = nullptr;
    int exitCode = -1;
    nlohmann::json report;
};

std::string FreshDataDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lastevac-bot-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Starts the game; several runs go on side by side until Finish reads them.
GameRun Start(const std::string& name, const std::string& arguments) {
    setenv("LSAN_OPTIONS", "suppressions=" LASTEVAC_TEST_SUPPORT_DIR "/lsan.supp", 0);
    GameRun run;
    run.dataDir = FreshDataDir(name);
    const std::string command = std::string("'") + LASTEVAC_GAME_EXE + "' --headless --report " + arguments +
                                " --data-dir '" + run.dataDir + "' 2>/dev/null";
    run.pipe = popen(command.c_str(), "r");
    return run;
}

void Finish(GameRun& run) {
    if (!run.pipe) return;
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), run.pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(run.pipe);
    run.pipe = nullptr;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.report = nlohmann::json::parse(out, nullptr, false);
}

struct Stored {
    int levelReached = -1;
    int firstLevelsStars[5] = {}; // levels 1..4

    int coins = -1;
    std::string gunA, gunB;
    int rifleStep = -1, assaultStep = -1, pistolStep = -1;
    bool assaultOwned = false, smgOwned = false;
};

Stored ReadStore(const std::string& dataDir) {
    Stored stored;
    if (!platform::PlayerPrefs::Open(dataDir)) return stored;
    stored.levelReached = platform::PlayerPrefs::GetInt("LevelReached", 0);
    for (int level = 1; level <= 4; ++level)
        stored.firstLevelsStars[level] =
            platform::PlayerPrefs::GetInt("LevelStars" + std::to_string(level), 0);
    stored.coins = platform::PlayerPrefs::GetInt("Coins", -1);
    stored.gunA = platform::PlayerPrefs::GetString("GUNTYPEtypeA", "");
    stored.gunB = platform::PlayerPrefs::GetString("GUNTYPEtypeB", "");
    stored.rifleStep = platform::PlayerPrefs::GetInt("rifleupgradeCurrent", 0);
    stored.assaultStep = platform::PlayerPrefs::GetInt("assaultupgradeCurrent", 0);
    stored.pistolStep = platform::PlayerPrefs::GetInt("pistolupgradeCurrent", 0);
    stored.assaultOwned = platform::PlayerPrefs::GetInt("isUnlockedassault", 0) != 0;
    stored.smgOwned = platform::PlayerPrefs::GetInt("isUnlockedsmg", 0) != 0;
    platform::PlayerPrefs::Close();
    return stored;
}

constexpr int frameLimit = 30000; // far more than any of these levels takes

} // namespace

TEST(WholeLevelTest, BotWinsEachMissionTypeAndProgressIsStoredAtOnce) {
    std::vector<GameRun> runs;
    for (int level = 1; level <= 4; ++level)
        runs.push_back(Start("win" + std::to_string(level), "--bot --seed 11 --frames " +
                                                                std::to_string(frameLimit) + " --level " +
                                                                std::to_string(level)));
    for (int level = 1; level <= 4; ++level) {
        GameRun& run = runs[static_cast<size_t>(level - 1)];
        Finish(run);
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_TRUE(run.report.is_object());
        EXPECT_EQ(run.report["outcome"], "victory");
        EXPECT_EQ(run.report["levelsWon"], 1);
        // The run ends with the victory, not with the frames.
        EXPECT_LT(run.report["frames"].get<int>(), frameLimit);
        EXPECT_NEAR(run.report["winTime"].get<double>(), run.report["gameTime"].get<double>(), 0.05);
        const Stored stored = ReadStore(run.dataDir);
        EXPECT_GE(stored.levelReached, level);
        // The stars too, though the run ends before the victory screen opens: by the lowest share of
        // health left, the player's or what the level has them defend.
        const double health = run.report["playerHealth"].get<double>();
        EXPECT_GE(stored.firstLevelsStars[level], 1);
        EXPECT_LE(stored.firstLevelsStars[level], health >= 200.0 / 3 ? 3 : health >= 100.0 / 3 ? 2 : 1);
        // Nothing is written at exit: what the level paid in and out is in the store already. The bot
        // collects coins on every level, so the balance has moved off the starting one.
        EXPECT_EQ(stored.coins, run.report["coins"].get<int>());
        EXPECT_NE(stored.coins, 200);
        std::filesystem::remove_all(run.dataDir);
    }
}

TEST(WholeLevelTest, AnIdlePlayerLosesWhatMustBeDefended) {
    std::vector<GameRun> runs;
    for (int level : {3, 4})
        runs.push_back(Start("idle" + std::to_string(level), "--idle --seed 5 --frames " +
                                                                 std::to_string(frameLimit) + " --level " +
                                                                 std::to_string(level)));
    for (GameRun& run : runs) {
        Finish(run);
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_TRUE(run.report.is_object());
        EXPECT_EQ(run.report["outcome"], "defeat") << run.report.dump();
        // The fence or the person fell, not the player, who never moved.
        EXPECT_GT(run.report["playerHealth"].get<double>(), 0);
        EXPECT_EQ(ReadStore(run.dataDir).levelReached, 0);
        std::filesystem::remove_all(run.dataDir);
    }
}

TEST(WholeLevelTest, TheSameSeedPlaysTheSameGame) {
    std::vector<GameRun> runs;
    for (const char* name : {"same-a", "same-b", "other"})
        runs.push_back(Start(name, std::string("--bot --frames 1500 --level 1 --seed ") +
                                       (std::string(name) == "other" ? "8" : "7")));
    for (GameRun& run : runs) {
        Finish(run);
        ASSERT_EQ(run.exitCode, 0);
        std::filesystem::remove_all(run.dataDir);
    }
    EXPECT_EQ(runs[0].report, runs[1].report);
    EXPECT_GT(runs[0].report["kills"].get<int>(), 0);
}

// Before the level the bot spends its budget in the shop: the strongest gun it can pay for, then the
// upgrades of the main gun while they are affordable, and it carries the strongest gun it owns in each slot.
TEST(WholeLevelTest, TheBotShopsWithItsBudgetBeforeTheLevel) {
    struct Case {
        int budget;
        int coinsLeft;
        const char* gunA;
        int rifleStep, assaultStep, pistolStep;
        bool assaultOwned;
    };
    const Case cases[] = {
        {0, 0, "rifle", 0, 0, 0, false},
        {200, 100, "rifle", 1, 0, 0, false},  // 100 buys the rifle's first step; the pistol's costs 120
        {1500, 20, "assault", 0, 1, 0, true}, // 1300 for the assault rifle, 180 for its first step
    };
    std::vector<GameRun> runs;
    for (const Case& c : cases)
        runs.push_back(Start("shop" + std::to_string(c.budget),
                             "--bot --frames 1 --level 1 --bot-coins " + std::to_string(c.budget)));
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("budget " + std::to_string(c.budget));
        Finish(runs[i]);
        ASSERT_EQ(runs[i].exitCode, 0);
        const Stored stored = ReadStore(runs[i].dataDir);
        EXPECT_EQ(stored.coins, c.coinsLeft);
        EXPECT_EQ(stored.gunA, c.gunA);
        EXPECT_EQ(stored.gunB, "pistol");
        EXPECT_EQ(stored.rifleStep, c.rifleStep);
        EXPECT_EQ(stored.assaultStep, c.assaultStep);
        EXPECT_EQ(stored.pistolStep, c.pistolStep);
        EXPECT_EQ(stored.assaultOwned, c.assaultOwned);
        EXPECT_FALSE(stored.smgOwned); // not worth it while a stronger buy comes first
        std::filesystem::remove_all(runs[i].dataDir);
    }
}
