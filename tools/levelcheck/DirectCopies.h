#pragma once

#include <string_view>

namespace platform {
class Component;
}

namespace levelcheck {

// True when the game makes a new copy of the template a field names (wave enemies, drops, summoned
// minions, explosions) instead of taking one from the scene's pool. Every other template field is
// asked of the pool, so it must be preloaded.
bool IsCopiedDirectly(const platform::Component& owner, std::string_view field);

} // namespace levelcheck
