/*
 * Keeps the score of a bot run and moves it from level to level. Begin makes the single run
 * together with its pad and End drops both; outside that span Current returns null. LevelStarted
 * reopens the outcome, the first LevelEnded or LevelStalled settles it, and AfterOutcome then
 * quits or loads the next level.
 */
#include "game/bot/BotRun.h"

#include "core/GlobalValue.h"
#include "game/bot/BotPad.h"
#include "game/bot/ProcessMemory.h"
#include "platform/app/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/Resources.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {
namespace {

std::unique_ptr<BotRun> current;
std::unique_ptr<BotPad> hands;

} // namespace

BotRun::BotRun(const Settings& settings) : config(settings) {}

BotRun* BotRun::Current() {
    return current.get();
}

void BotRun::Begin(const Settings& settings) {
    current.reset(new BotRun(settings));
    hands = std::make_unique<BotPad>();
}

void BotRun::End() {
    current.reset();
    hands.reset();
}

// Only valid between Begin and End, since it dereferences the pad they create and destroy.
BotPad& BotRun::pad() {
    return *hands;
}

void BotRun::LevelStarted() {
    outcomeTaken = false;
}

void BotRun::LevelEnded(bool won, double gameTime) {
    if (outcomeTaken) return;
    outcomeTaken = true;
    if (won) {
        ++levelsWon;
        // Holds the first win of the whole run: wins at 80 and then 60 leave 80.
        if (!winTime) winTime = gameTime;
    } else {
        ++levelsLost;
        if (!lossTime) lossTime = gameTime;
    }
    // The sum is 1 just once, after the first level won or lost; stalled levels neither trigger
    // nor delay-count towards it.
    if (levelsWon + levelsLost == 1) rssAfterFirstLevelKb = ReadResidentMemory().currentKb;
}

void BotRun::LevelStalled() {
    if (outcomeTaken) return;
    outcomeTaken = true;
    ++levelsStalled;
}

void BotRun::AfterOutcome() {
    if (!config.allLevels) {
        // A run that ends in a screenshot keeps going to its last frame, so the picture shows the screen
        // the level ended on.
        if (platform::Application::Options().screenshotFile.empty()) platform::Application::Quit();
        return;
    }
    GlobalValue::levelPlaying = NextLevelOf(GlobalValue::levelPlaying, config.lastLevel);
    if (auto* scenes = platform::SceneManager::Current()) scenes->LoadScene("Playing");
}

void BotRun::WatchCoins(int balance) {
    // The first call only sets the baseline, so coins already in the save are not earnings.
    // Balances 100, 130, 90 give 30 earned and 40 spent.
    if (lastBalance) {
        if (balance > *lastBalance) coinsEarned += balance - *lastBalance;
        if (balance < *lastBalance) coinsSpent += *lastBalance - balance;
    }
    lastBalance = balance;
}

void BotRun::Report(nlohmann::json& report) const {
    report["coinsEarned"] = coinsEarned;
    report["coinsSpent"] = coinsSpent;
    if (winTime) report["winTime"] = *winTime;
    if (lossTime) report["lossTime"] = *lossTime;
    report["levelsWon"] = levelsWon;
    report["levelsLost"] = levelsLost;
    if (!config.allLevels) return;
    report["levelsStalled"] = levelsStalled;
    const ResidentMemory memory = ReadResidentMemory();
    report["peakRssKb"] = memory.peakKb;
    report["lastRssKb"] = memory.currentKb;
    report["firstLevelRssKb"] = rssAfterFirstLevelKb;
}

int NextLevelOf(int level, int lastLevel) {
    // With lastLevel 5, level 3 leads to 4, while 5, 7 and 0 all lead to 1.
    return level >= lastLevel || level < 1 ? 1 : level + 1;
}

int LastContiguousLevel() {
    const auto folder = platform::Resources::Root() / "Levels";
    // Stops at the first gap: levels 1, 2 and 4 give 2, and no level 1 gives 0.
    int last = 0;
    // With an error code, exists answers false on a file system error instead of throwing, which
    // ends the count.
    std::error_code ec;
    while (std::filesystem::exists(folder / ("Level " + std::to_string(last + 1) + ".json"), ec)) ++last;
    return last;
}

} // namespace game
