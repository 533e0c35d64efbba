#include "enemies/SpawnObjectOnDie.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "world/CoinItem.h"
#include "world/SpawnSystemHelper.h"

using platform::GameObject;
using platform::Vector3;

REGISTER_COMPONENT(SpawnObjectOnDie);

void SpawnObjectOnDie::Spawn() {
    const Vector3 here = transform()->position();
    if (platform::Random::value() <= chanceSpawnMoney) {
        const int value = platform::Random::Range(coinGiveMin, coinGiveMax);
        // A coin still lying uncollected is the player's: a new one never takes its place. The pool reports
        // a coin that was not preloaded; the enemy then simply leaves none.
        if (GameObject* coin = SpawnSystemHelper::GetFreeObject(coinObj, true)) {
            if (auto* item = coin->GetComponent<CoinItem>()) item->Init(value);
            coin->transform()->SetPosition(here);
        }
    }
    if (forceItem) {
        const float dx = platform::Random::Range(-0.5f, 0.5f);
        const float dy = platform::Random::Range(-0.1f, 0.1f);
        platform::Instantiate(forceItem, here + Vector3{dx, dy, 0}, platform::Quaternion::Identity());
    }
}

void SpawnObjectOnDie::Describe(platform::FieldVisitor& v) {
    v.Field("chanceSpawnMoney", chanceSpawnMoney);
    v.Field("coinGiveMin", coinGiveMin);
    v.Field("coinGiveMax", coinGiveMax);
    v.Field("coinObj", coinObj);
    v.Field("forceItem", forceItem);
}
