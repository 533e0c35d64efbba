#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace game {

class BotPad;

// What the bot remembers from level to level of one run: how it plays, where the run goes after each
// outcome, and the figures the report gives. One run per process.
class BotRun {
public:
    struct Settings {
        bool play = true;       // false: start the level and touch nothing after
        bool allLevels = false; // play level after level, from the first again after the last
        int lastLevel = 1;
    };

    static BotRun* Current();
    static void Begin(const Settings& settings);
    static void End();

    const Settings& settings() const { return config; }
    BotPad& pad();

    // The level's first outcome counts; a victory that follows a defeat (the rescued person boarding
    // after dying on the way) does not change it.
    void LevelEnded(bool won, double gameTime);
    // Neither won nor lost in the time a level may take.
    void LevelStalled();
    // The frame after an outcome: quits a single-level run (one that ends in a screenshot runs on to its
    // last frame), loads the next level of an all-levels run.
    void AfterOutcome();
    bool OutcomeTaken() const { return outcomeTaken; }
    // A new level scene took over.
    void LevelStarted();

    // Called every frame with the coin balance: what it gains counts as earned (pickups), what it loses
    // as spent (grenades, rockets), so a level's takings can be read off a run.
    void WatchCoins(int balance);

    void Report(nlohmann::json& report) const;

private:
    explicit BotRun(const Settings& settings);

    Settings config;
    bool outcomeTaken = false;
    int levelsWon = 0;
    int levelsLost = 0;
    int levelsStalled = 0;
    std::optional<double> winTime;
    std::optional<double> lossTime;
    long rssAfterFirstLevelKb = 0;
    std::optional<int> lastBalance;
    int coinsEarned = 0;
    int coinsSpent = 0;
};

// The level number after `level` in a run over levels 1..last.
int NextLevelOf(int level, int lastLevel);
// The highest N for which "Levels/Level 1" .. "Levels/Level N" all exist.
int LastContiguousLevel();

} // namespace game
