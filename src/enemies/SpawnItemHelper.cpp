/*
 * Draws once against chanceSpawn and, when the draw wins, puts a new copy of one random entry of
 * Items, unrotated, at the spawn point.
 */
#include "enemies/SpawnItemHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"

using platform::GameObject;

REGISTER_COMPONENT(SpawnItemHelper);

void SpawnItemHelper::Start() {
    if (!spawnPoint) spawnPoint.Reset(gameObject());
}

GameObject* SpawnItemHelper::Spawn() {
    if (Items.empty()) return nullptr;
    // A draw equal to chanceSpawn loses, so a chance of 0 never drops anything.
    if (platform::Random::value() >= chanceSpawn) return nullptr;
    const auto& item = Items[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(Items.size())))];
    // Falls back to the enemy again, so Spawn also works when Start has not run yet.
    GameObject* from = spawnPoint ? spawnPoint.Get() : gameObject();
    return platform::Instantiate(item, from->transform()->position(), platform::Quaternion::Identity());
}

void SpawnItemHelper::Describe(platform::FieldVisitor& v) {
    v.Field("spawnWhenHit", spawnWhenHit);
    v.Field("spawnWhenDie", spawnWhenDie);
    v.Field("chanceSpawn", chanceSpawn);
    v.Field("Items", Items);
    v.Field("spawnPoint", spawnPoint);
}
