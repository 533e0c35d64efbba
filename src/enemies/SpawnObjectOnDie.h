#pragma once

#include "platform/core/Component.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>

namespace platform {
class GameObject;
}

// The coin a dying enemy may leave, and an item it always leaves when one is set.
class SpawnObjectOnDie : public platform::Component {
public:
    float chanceSpawnMoney = 0.2f; // 0..1
    int coinGiveMin = 5;
    int coinGiveMax = 10;                          // excluded
    platform::TemplateRef coinObj{"Prefabs/Coin"}; // pooled: it must be in the level's preload list
    platform::TemplateRef forceItem;               // a new copy on every death, optional

    // Called by the enemy as it dies.
    void Spawn();

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
