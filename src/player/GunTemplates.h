#pragma once

#include "platform/core/GameObject.h"

#include <string>
#include <vector>

// Every gun of the game is a template under Prefabs/Guns; what needs the whole roster outside a scene
// (the starting picks, the bot's shopping, the level checker) reads it from there.

// "Prefabs/Guns/<name>" for each gun template, sorted, so every reader sees the same order.
std::vector<std::string> GunTemplateNames();

// A live copy of every gun that loads, in that order; the caller destroys them.
std::vector<platform::GameObject*> InstantiateEveryGun();
