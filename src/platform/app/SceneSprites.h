#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Scene;
struct Sprite;
class SpriteLibrary;

// Every sprite that the scene's objects name or may bring in later: the sprite fields of their
// components, and, followed through, the templates they can spawn (enemies, effects, pickups,
// projectiles), the templates those place, and the rigs and animations those use.
// `alsoFollow` names what the game's code brings in by a fixed name (a template path, a sprite).
std::vector<const Sprite*> SpritesNamedBy(const Scene& scene, const SpriteLibrary& library,
                                          std::span<const std::string_view> alsoFollow = {});

// In a window, where pictures are baked when first drawn: bakes now, at the scene's load, every sprite
// the scene may show, so that nothing it spawns in play stops a frame to bake. Does nothing where
// every sprite is baked up front (headless runs, tests).
void BakeSceneSprites(const Scene& scene, std::span<const std::string_view> alsoFollow = {});

} // namespace platform
