/*
 * Tells whether a component's template field is one the game instantiates itself, by searching a
 * fixed table that pairs a type test for the owner with a field name.
 */
#include "DirectCopies.h"

#include "enemies/Barrel.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/SpawnItemHelper.h"
#include "enemies/SpawnObjectOnDie.h"
#include "player/ArrowProjectile.h"
#include "player/RocketController.h"
#include "player/RocketManager.h"
#include "player/SimpleProjectile.h"
#include "world/LevelEnemyManager.h"
#include "world/SpawnSystemHelper.h"
#include "world/WaveTrigger.h"

#include <array>

namespace levelcheck {

namespace {

// The cast also accepts classes derived from T, so a row covers the whole family of its owner
// type.
template <class T> bool IsA(const platform::Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

struct Rule {
    bool (*owner)(const platform::Component&);
    std::string_view field;
};

// Kept in step with the game's own Instantiate calls; a field missing here shows up as a pool problem
// that names the component and field.
constexpr std::array Rules{
    Rule{IsA<WaveTrigger>, "enemy"},
    Rule{IsA<LevelEnemyManager>, "enemy"},
    Rule{IsA<SpawnSystemHelper>, "objectsToPreload"},
    Rule{IsA<Barrel>, "spawnItem"},
    Rule{IsA<Enemy>, "dieFX"},
    Rule{IsA<EnemyCallMinion>, "minion"},
    Rule{IsA<SpawnItemHelper>, "Items"},
    Rule{IsA<SpawnObjectOnDie>, "forceItem"},
    Rule{IsA<ArrowProjectile>, "ExplosionObj"},
    Rule{IsA<SimpleProjectile>, "ExplosionObj"},
    Rule{IsA<RocketController>, "explosionFX"},
    Rule{IsA<RocketManager>, "rocket"},
};

} // namespace

// Both halves of a row must match: "enemy" stands in the rows of WaveTrigger and
// LevelEnemyManager, and the same name on an unrelated component gives false. The name is compared
// first, so the cast runs on few rows.
bool IsCopiedDirectly(const platform::Component& owner, std::string_view field) {
    for (const Rule& rule : Rules)
        if (rule.field == field && rule.owner(owner)) return true;
    return false;
}

} // namespace levelcheck
