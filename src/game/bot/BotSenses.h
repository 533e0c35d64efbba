#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/Bounds.h"

#include <vector>

class Enemy;
class GrenadeBtn;
class PlayerController;
class RocketBtn;

namespace game {

// What the bot sees of the level in one frame: what a player reads off the screen, gathered from the
// scene's objects.
struct BotSight {
    struct Foe {
        Enemy* enemy = nullptr;
        platform::Vector2 centre; // middle of its body
        float halfHeight = 0.5f;  // of its body
    };
    struct Item {
        platform::Vector2 at;
        bool heals = false;
        bool arms = false; // ammunition or a gun
    };

    PlayerController* player = nullptr;
    platform::Vector2 playerAt;
    platform::Vector2 muzzleOffset; // from the player's position to where its rays start
    float healthFraction = 1;
    float viewLeft = 0, viewRight = 0; // what the camera shows, in world x

    std::vector<Foe> foes; // alive and within reach of the view

    bool hasWard = false; // a fence to defend or a person to escort
    platform::Vector2 wardAt;
    float wardHealthFraction = 1;
    bool wardBlocks = false;     // a fence stands in the way; a person does not
    platform::Bounds wardBounds; // of the fence's body

    bool helicopterExists = false;
    bool helicopterShowing = false;
    platform::Vector2 helicopterAt; // middle of its contact area

    std::vector<Item> items; // pickups on the ground

    GrenadeBtn* grenadeButton = nullptr; // the on-screen buttons of the supports, when the level has them
    RocketBtn* rocketButton = nullptr;
};

// Looks at the level; an empty sight (no player) outside a level.
BotSight LookAtLevel(bool withItems);

} // namespace game
