#include "world/BulletPack.h"

#include "audio/SoundManager.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/GunManager.h"

REGISTER_COMPONENT(BulletPack);

void BulletPack::Collect() {
    // Removal is deferred to the end of the frame; until then a second contact must not refill again.
    if (gameObject()->destroyPending()) return;
    SoundManager::PlaySfx(sound);
    if (auto* armoury = GunManager::Instance()) armoury->AddBullet(amount);
    platform::GameObject::Destroy(gameObject());
}

void BulletPack::Describe(platform::FieldVisitor& v) {
    v.Field("amount", amount);
    platform::DescribeClip(v, "sound", sound);
}
