/*
 * Carries out a rocket's impact: sound, optional explosion, damage to the listed enemies, then
 * removal of the rocket. Awake registers TriggerFire by name so that an event can reach it, and
 * EnemiesInLevel supplies the targets.
 */
#include "player/RocketController.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"

REGISTER_COMPONENT(RocketController);

void RocketController::Awake() {
    RegisterHook("TriggerFire", &RocketController::TriggerFire);
}

// The list holds plain pointers without ownership, so use it at once and do not keep it across
// frames.
std::vector<ICanTakeDamage*> RocketController::EnemiesInLevel() {
    const int enemyLayer = platform::LayerMask::NameToLayer("Enemy");
    std::vector<ICanTakeDamage*> enemies;
    for (ICanTakeDamage* candidate : platform::FindObjectsOfType<ICanTakeDamage>()) {
        // ICanTakeDamage alone gives no access to a game object, so the cast crosses over to
        // Component; an implementer that is not a component is skipped.
        const auto* component = dynamic_cast<const platform::Component*>(candidate);
        if (component && component->gameObject()->layer() == enemyLayer) enemies.push_back(candidate);
    }
    return enemies;
}

void RocketController::TriggerFire() {
    // The impact happens once, even should the event come again before the rocket is gone.
    if (gameObject()->destroyPending()) return;
    SoundManager::PlaySfx(soundExplosion);
    const platform::Vector3 impact = transform()->position();
    if (explosionFX) platform::Instantiate(explosionFX, impact, platform::Quaternion::Identity());
    // The targets are gathered once, before the first blow, so anything that appears because of a
    // hit is not struck by this rocket.
    for (ICanTakeDamage* enemy : EnemiesInLevel())
        enemy->TakeDamage(damage, platform::Vector2{0, -1}, platform::Vector2{0, 0}, gameObject(),
                          BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    platform::GameObject::Destroy(gameObject());
}

void RocketController::Describe(platform::FieldVisitor& visitor) {
    platform::DescribeClip(visitor, "soundExplosion", soundExplosion);
    visitor.Field("explosionFX", explosionFX);
    visitor.Field("damage", damage);
}
