/*
 * Pays out a coin on contact: sound, saved balance, level tally and floating text, then the coin
 * is switched off. The active state doubles as the "already paid" mark, so a coin can pay again
 * once it is reactivated.
 */
#include "world/CoinItem.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/FloatingTextManager.h"

#include <string>

REGISTER_COMPONENT(CoinItem);

namespace {
constexpr platform::Color coinTextColor{1, 0.92156863f, 0.015686275f, 1};
}

void CoinItem::Collect() {
    // A coin already switched off is back in the pool; a second contact in the same step must not pay twice.
    if (!gameObject()->activeInHierarchy()) return;
    SoundManager::PlaySfx(sound);
    // With `rewarded` at 5, a balance of 100 becomes 105. The level's tally below is separate and
    // is skipped when there is no level manager.
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + rewarded);
    if (auto* level = GameManager::Instance()) level->coinsCollected += rewarded;
    if (auto* texts = FloatingTextManager::Instance())
        texts->ShowText("+" + std::to_string(rewarded), platform::Vector2(transform()->position()),
                        platform::Vector2{0, 0}, coinTextColor, -1);
    // Makes the check at the top turn away later contacts.
    gameObject()->SetActive(false);
}

void CoinItem::Describe(platform::FieldVisitor& v) {
    v.Field("rewarded", rewarded);
    platform::DescribeClip(v, "sound", sound);
}
