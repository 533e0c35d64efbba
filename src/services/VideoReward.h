#pragma once

class GameADManager;

// What the video buttons share.
namespace VideoReward {

// A watched video earns this many coins, whatever amount the network reports.
inline constexpr int coins = 100;

// Adds the coins to the saved balance and plays the purchase sound (when a sound manager is there).
void Grant(int reportedAmount);

// The advert component, or null. The look-up reports a missing component as an error; a button asks
// every frame, so it is reported once until one turns up.
GameADManager* Find(bool& reportedMissing);

} // namespace VideoReward
