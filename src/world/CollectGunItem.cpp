#include "world/CollectGunItem.h"

#include "audio/SoundManager.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"

REGISTER_COMPONENT(CollectGunItem);

void CollectGunItem::Collect() {
    // Removal is deferred to the end of the frame; until then a second contact must not hand it over again.
    if (gameObject()->destroyPending()) return;
    SoundManager::PlaySfx(soundCollect);
    if (auto* armoury = GunManager::Instance()) armoury->SetNewGunDuringGameplay(gunTypeID.Get());
    platform::GameObject::Destroy(gameObject());
}

void CollectGunItem::Describe(platform::FieldVisitor& v) {
    v.Field("gunTypeID", gunTypeID);
    platform::DescribeClip(v, "soundCollect", soundCollect);
}
