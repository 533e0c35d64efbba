#pragma once

#include "core/WeaponEffect.h"
#include "player/NumberArrow.h"

// The boosts the level's boost panel has running, as the player's gun reads them: a doubled volley, and a
// poison or freeze effect carried by every ray. The panel is found through RunMode::Current().Boosts().
class IBoostState {
public:
    virtual ~IBoostState() = default;
    virtual NumberArrow NumberOfArrows() const = 0;
    virtual WEAPON_EFFECT Effect() const = 0;
};
