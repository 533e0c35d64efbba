#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

// Drops one of a few items from an enemy, by chance, when it is hit or when it dies (the enemy decides
// which and calls Spawn).
class SpawnItemHelper : public platform::Component {
public:
    bool spawnWhenHit = false;
    bool spawnWhenDie = true;
    float chanceSpawn = 0.5f; // 0..1
    std::vector<platform::TemplateRef> Items;
    platform::Ref<platform::GameObject> spawnPoint; // the enemy itself when unset

    // The new item, or null when the draw or an empty list gave none.
    platform::GameObject* Spawn();

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
