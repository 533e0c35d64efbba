// The run mode of a program that has the game's screens: the answers come from the live GameMode (kept
// from the logo scene on), the level's boost panel and its menu, each read at the moment of asking, so a
// scene change never leaves a stale answer behind.
#include "core/RunMode.h"
#include "ui/BoostItemUI.h"
#include "ui/GameMode.h"
#include "ui/MenuManager.h"

namespace {

class ScreensRunMode final : public RunMode {
public:
    bool LaunchedThroughMenus() const override { return GameMode::Instance() != nullptr; }
    bool LaunchedThroughLogo() const override { return GameMode::Instance() != nullptr; }
    std::optional<platform::Vector2> Resolution() const override {
        if (auto* mode = GameMode::Instance()) return mode->resolution;
        return std::nullopt;
    }
    std::optional<int> GrenadePrice() const override {
        if (auto* mode = GameMode::Instance()) return mode->grenadePrice;
        return std::nullopt;
    }
    std::optional<int> RocketPrice() const override {
        if (auto* mode = GameMode::Instance()) return mode->rocketPrice;
        return std::nullopt;
    }
    IBoostState* Boosts() const override { return BoostItemUI::Instance(); }
    void ShowHandDirection(float delay) const override {
        if (auto* menu = MenuManager::Instance()) menu->ShowHandDirection(delay);
    }
};

const ScreensRunMode screensRunMode;
[[maybe_unused]] const bool screensRunModeInstalled = (RunMode::Install(&screensRunMode), true);

} // namespace
