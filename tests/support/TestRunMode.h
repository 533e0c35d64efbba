#pragma once

#include "core/RunMode.h"

#include <functional>
#include <optional>

// A run staged by a test: the answers it sets, and for the others those of the mode in force before it
// (the screens' own, which read the scene's GameMode, boost panel and menu). In force for its lifetime.
class TestRunMode final : public RunMode {
public:
    TestRunMode() : previous(&RunMode::Current()) { replaced = RunMode::Install(this); }
    ~TestRunMode() override { RunMode::Install(replaced); }
    TestRunMode(const TestRunMode&) = delete;
    TestRunMode& operator=(const TestRunMode&) = delete;

    std::optional<bool> throughMenus;
    std::optional<bool> throughLogo;
    std::optional<platform::Vector2> resolution;
    std::optional<int> grenadePrice;
    std::optional<int> rocketPrice;
    IBoostState* boosts = nullptr;
    std::function<void(float delay)> handDirection;

    bool LaunchedThroughMenus() const override {
        return throughMenus.value_or(previous->LaunchedThroughMenus());
    }
    bool LaunchedThroughLogo() const override {
        return throughLogo.value_or(previous->LaunchedThroughLogo());
    }
    std::optional<platform::Vector2> Resolution() const override {
        return resolution ? resolution : previous->Resolution();
    }
    std::optional<int> GrenadePrice() const override {
        return grenadePrice ? grenadePrice : previous->GrenadePrice();
    }
    std::optional<int> RocketPrice() const override {
        return rocketPrice ? rocketPrice : previous->RocketPrice();
    }
    IBoostState* Boosts() const override { return boosts ? boosts : previous->Boosts(); }
    void ShowHandDirection(float delay) const override {
        if (handDirection)
            handDirection(delay);
        else
            previous->ShowHandDirection(delay);
    }

private:
    const RunMode* previous;
    const RunMode* replaced;
};
