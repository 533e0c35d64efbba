#include "world/HearthItem.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(HearthItem);

void HearthItem::Collect() {
    // Removal is deferred to the end of the frame; until then a second contact must not heal again.
    if (gameObject()->destroyPending()) return;
    SoundManager::PlaySfx(sound);
    auto* level = GameManager::Instance();
    if (PlayerController* player = level ? level->Player.Get() : nullptr) player->AddHearth(amount);
    platform::GameObject::Destroy(gameObject());
}

void HearthItem::Describe(platform::FieldVisitor& v) {
    v.Field("amount", amount);
    platform::DescribeClip(v, "sound", sound);
}
