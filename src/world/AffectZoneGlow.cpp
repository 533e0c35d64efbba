/*
 * Drives a zone's look every frame from one clock, `shownSince`, which OnEnable restarts. While
 * the zone beside it on the same object is not at work, ShowChoice swings the patch's alpha and
 * size; once `isActived` is set, ShowWork tints the patch and flickers the matching look. Both go
 * through ShowLooks, so at most one look stands at a time, and both scale from the size Awake
 * stored.
 */
#include "world/AffectZoneGlow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "world/AffectZone.h"

#include <cmath>
#include <cstddef>

using platform::GameObject;

REGISTER_COMPONENT(AffectZoneGlow);

namespace {

// 0..1 and back, starting at 0.
float Wave(float radians) {
    // Half a turn gives the peak: 0 radians yields 0, pi yields 1 and 2 pi is back at 0.
    return 0.5f - 0.5f * std::cos(radians);
}

} // namespace

void AffectZoneGlow::Awake() {
    zone.Reset(GetComponent<AffectZone>());
    if (!marker) marker.Reset(GetComponentInChildren<platform::SpriteRenderer>(true));
    // Taken before anything here changes the scale, so it is the patch's resting size that both
    // modes start from.
    if (platform::SpriteRenderer* patch = marker.Get()) markerScale = patch->transform()->localScale();
}

void AffectZoneGlow::OnEnable() {
    shownSince = platform::Time::time;
    ShowLooks(nullptr);
}

void AffectZoneGlow::Update() {
    // Subtracted as doubles and narrowed afterwards, so the small difference stays exact even when
    // the game clock is large.
    const auto seconds = static_cast<float>(platform::Time::time - shownSince);
    const AffectZone* owner = zone.Get();
    if (owner && owner->isActived) {
        ShowWork(seconds);
    } else {
        ShowChoice(Wave(seconds * pulseSpeed));
    }
}

void AffectZoneGlow::ShowChoice(float wave) {
    ShowLooks(nullptr);
    platform::SpriteRenderer* patch = marker.Get();
    if (!patch) return;
    // The marker is drawn white so each effect's tint reads true; a zone on offer glows warm yellow.
    patch->color = platform::Color{1, 0.92f, 0.5f, minAlpha + (1 - minAlpha) * wave};
    const float grow = 1 + breathe * wave;
    // Scales from the stored size, not the current one, or the growth would pile up frame after
    // frame. With `breathe` at 0.06 the patch peaks at 1.06 times its width and height.
    patch->transform()->SetLocalScale({markerScale.x * grow, markerScale.y * grow, markerScale.z});
}

void AffectZoneGlow::ShowWork(float seconds) {
    const GameObject* look = nullptr;
    platform::Color tint = lightingTint;
    switch (zone->zoneType) {
    case AffectZoneType::Lighting:
        look = lightingLook.Get();
        break;
    case AffectZoneType::Frozen:
        look = frozenLook.Get();
        tint = frozenTint;
        break;
    case AffectZoneType::Poison:
        look = poisonLook.Get();
        tint = poisonTint;
        break;
    }
    ShowLooks(look);
    if (platform::SpriteRenderer* patch = marker.Get()) {
        tint.a = 0.75f + 0.25f * Wave(seconds * workPulseSpeed);
        patch->color = tint;
        patch->transform()->SetLocalScale(markerScale);
    }
    if (!look) return;
    // Each part of the look flickers out of step with the others, lightning hardest.
    const bool flash = zone->zoneType == AffectZoneType::Lighting;
    const auto parts = look->GetComponentsInChildren<platform::SpriteRenderer>();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Neighbouring parts sit 2.1 radians apart on the wave, at half the patch's flicker speed.
        const float wave = Wave(seconds * workPulseSpeed * 0.5f + static_cast<float>(i) * 2.1f);
        // Lightning jumps between full and 0.1 alpha at the 0.35 mark; ice and poison glide
        // between 0.55 and 1.
        parts[i]->color.a = flash ? (wave > 0.35f ? 1.0f : 0.1f) : 0.55f + 0.45f * wave;
    }
}

void AffectZoneGlow::ShowLooks(const GameObject* shown) {
    // A null `shown` matches no existing look, so it turns them all off. SetActive is called just
    // on a change, as this runs every frame.
    for (auto* look : {lightingLook.Get(), frozenLook.Get(), poisonLook.Get()})
        if (look && look->activeSelf() != (look == shown)) look->SetActive(look == shown);
}

void AffectZoneGlow::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("marker", marker);
    visitor.Field("lightingLook", lightingLook);
    visitor.Field("frozenLook", frozenLook);
    visitor.Field("poisonLook", poisonLook);
    visitor.Field("pulseSpeed", pulseSpeed);
    visitor.Field("workPulseSpeed", workPulseSpeed);
    visitor.Field("minAlpha", minAlpha);
    visitor.Field("breathe", breathe);
    visitor.Field("lightingTint", lightingTint);
    visitor.Field("frozenTint", frozenTint);
    visitor.Field("poisonTint", poisonTint);
}
