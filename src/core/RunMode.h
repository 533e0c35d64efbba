#pragma once

#include "platform/core/Vector.h"

#include <optional>

class IBoostState;

// What the run's screens know and the level's parts ask: how the level was entered, the run's prices
// and resolution, the boost panel, the hand that points the way on. The screens live in ui/, above the
// folders that ask, so they answer through this one interface: ui/ScreensRunMode.cpp installs the
// answer of a program that has screens (the game, the tests, the tools). Without one, every question has
// the answer of a level opened on its own.
class RunMode {
public:
    virtual ~RunMode() = default;

    // The level was entered through the menus, so the guns picked there are carried.
    virtual bool LaunchedThroughMenus() const { return false; }
    // The run started at the logo scene (not a level scene opened on its own).
    virtual bool LaunchedThroughLogo() const { return false; }
    // The reference resolution of the fixed camera; nullopt keeps the camera's own.
    virtual std::optional<platform::Vector2> Resolution() const { return std::nullopt; }
    // The run's grenade and rocket prices; nullopt keeps the button's own.
    virtual std::optional<int> GrenadePrice() const { return std::nullopt; }
    virtual std::optional<int> RocketPrice() const { return std::nullopt; }
    // The boosts the level's boost panel has running; null: no boost runs.
    virtual IBoostState* Boosts() const { return nullptr; }
    // Shows the hand that tells the player to move on, for `delay` seconds; nothing without a menu.
    virtual void ShowHandDirection(float) const {}

    // The mode in force: the one installed last, else the defaults above.
    static const RunMode& Current();
    // Puts `mode` in force and returns the one it replaces, which the caller installs again when done
    // (null: the defaults).
    static const RunMode* Install(const RunMode* mode);
};
