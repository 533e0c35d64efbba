#pragma once

#include "core/WeaponEffect.h"
#include "player/NumberArrow.h"

#include <functional>

// The boosts the level's boost panel has running, as the player's gun reads them: a doubled volley, and a
// poison or freeze effect carried by every ray.
class IBoostState {
public:
    virtual ~IBoostState() = default;
    virtual NumberArrow NumberOfArrows() const = 0;
    virtual WEAPON_EFFECT Effect() const = 0;

    // The boost panel answers here once it exists (it hands out itself); without an answer no boost runs.
    static inline std::function<IBoostState*()> provider;
    static IBoostState* Current() { return provider ? provider() : nullptr; }
};
