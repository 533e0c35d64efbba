#include "enemies/boss/LobbedShell.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(LobbedShell);

void LobbedShell::OnEnable() {
    beginY = lastY = transform()->position().y;
    launchSounded = false;
}

void LobbedShell::Update() {
    // Sounded in its first frame of flight, not at the switch-on: the pool switches its copies on and off
    // once as it makes them, and that is no launch.
    if (!launchSounded) {
        launchSounded = true;
        SoundManager::PlaySfx(soundLaunch, soundLaunchVolume);
    }
    const float y = transform()->position().y;
    const bool falling = y < lastY;
    lastY = y;
    if (!falling || y > beginY + offsetBurstY) return;
    if (auto* shell = GetComponent<ICanTakeDamage>())
        shell->TakeDamage(0, {}, platform::Vector2(transform()->position()), gameObject(), BODYPART::NONE,
                          nullptr, WEAPON_EFFECT::NONE);
}

void LobbedShell::Describe(platform::FieldVisitor& v) {
    v.Field("offsetBurstY", offsetBurstY);
    platform::DescribeClip(v, "soundLaunch", soundLaunch);
    v.Field("soundLaunchVolume", soundLaunchVolume);
}
