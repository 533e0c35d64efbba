#pragma once

#include "platform/app/Application.h"

namespace game {

// Connects the game to the application: scenes, systems and the --report fields.
platform::GameEntry MakeGameEntry();

} // namespace game
