#pragma once

// Stars of a won level, by the health left when the helicopter is reached: the player's, and in defence
// and escort levels also the fence's or the rescued person's, whichever share is lowest. Two thirds or
// more earns three stars, a third or more two, anything less one: a win is never worth nothing.
namespace LevelStars {

constexpr int most = 3;

int ForHealthLeft(float share);
// The lowest share of health left among the player and what the level has them defend, 0..1.
float HealthLeftNow();

} // namespace LevelStars
