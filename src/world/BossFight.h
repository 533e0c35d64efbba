#pragma once

#include <optional>
#include <string>

// The boss fight as the screens read it, which may not know the enemies themselves: the boss in play now,
// from the moment it walks in until it falls.
namespace BossFight {

struct Boss {
    std::string name;
    float healthShare = 1; // 0..1
};

std::optional<Boss> Current();
// While the screen shows the fight's own bar, the boss's small bar over its head stays away.
void KeepOverheadBarAway();

} // namespace BossFight
