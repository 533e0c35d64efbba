#pragma once

#include "platform/resources/EnumNames.h"

#include <cstdint>

// Where the level being played stands. Parts of the level that act only while it runs read this.
enum class GameState : std::int32_t {
    Menu = 0,     // loaded, showing its mission panel; nothing has started
    Playing = 1,  // running
    GameOver = 2, // lost
    Success = 3,  // won, or the helicopter finish sequence has begun
    Pause = 4,    // paused by the player
};
ENUM_NAMES(GameState, Menu, Playing, GameOver, Success, Pause)
