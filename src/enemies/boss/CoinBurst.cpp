/*
 * Scatters pooled coins around its place each time it is enabled, then deactivates its object,
 * even when the pool ran short, so that enabling it again gives a new burst.
 */
#include "enemies/boss/CoinBurst.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "world/CoinItem.h"
#include "world/SpawnSystemHelper.h"

#include <algorithm>

REGISTER_COMPONENT(CoinBurst);

void CoinBurst::OnEnable() {
    const platform::Vector2 centre(transform()->position());
    for (int i = 0; i < count; ++i) {
        const platform::Vector2 at = centre + platform::Vector2{platform::Random::Range(-spread.x, spread.x),
                                                                platform::Random::Range(-spread.y, spread.y)};
        auto* coin = SpawnSystemHelper::GetFreeObject(coinObj, at, true); // coins still lying stay
        if (!coin) break;                                                 // not pooled in this level
        // The upper bound is excluded, so it is kept at least one above the lower: with both set
        // to 10 the draw is from 10 to 11 and gives 10.
        if (auto* item = coin->GetComponent<CoinItem>())
            item->Init(platform::Random::Range(coinGiveMin, std::max(coinGiveMin + 1, coinGiveMax)));
    }
    gameObject()->SetActive(false);
}

void CoinBurst::Describe(platform::FieldVisitor& v) {
    v.Field("coinObj", coinObj);
    v.Field("count", count);
    v.Field("coinGiveMin", coinGiveMin);
    v.Field("coinGiveMax", coinGiveMax);
    v.Field("spread", spread);
}
