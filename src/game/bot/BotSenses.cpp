#include "game/bot/BotSenses.h"

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/components/Camera.h"
#include "player/GrenadeBtn.h"
#include "player/ICanCollect.h"
#include "player/PlayerController.h"
#include "player/PlayerSpineHelper.h"
#include "player/RocketBtn.h"
#include "world/BabeFollower.h"
#include "world/BulletPack.h"
#include "world/CollectGunItem.h"
#include "world/HearthItem.h"
#include "world/HellicopterFinishPoint.h"
#include "world/TheFortrest.h"

namespace game {
namespace {

using platform::Vector2;
using platform::Vector3;

constexpr float reachBeyondView = 1.5f;

Vector2 MiddleOf(const platform::Component& component) {
    if (const auto* collider = component.GetComponent<platform::Collider2D>())
        return collider->bounds().center;
    return component.transform()->position().XY();
}

void SeeFoe(BotSight& sight, Enemy* enemy) {
    if (enemy->currentHealth <= 0 || enemy->enemyState == ENEMYSTATE::DEATH ||
        enemy->enemyState == ENEMYSTATE::SPAWNING)
        return;
    BotSight::Foe foe{enemy, enemy->transform()->position().XY(), 0.5f};
    if (const auto* collider = enemy->GetComponent<platform::Collider2D>()) {
        const auto bounds = collider->bounds();
        foe.centre = bounds.center;
        foe.halfHeight = bounds.extents().y;
    }
    if (foe.centre.x < sight.viewLeft - reachBeyondView || foe.centre.x > sight.viewRight + reachBeyondView)
        return;
    sight.foes.push_back(foe);
}

void SeeWard(BotSight& sight, TheFortrest* fence, BabeFollower* person) {
    // A fence to defend comes before a person to escort.
    if (fence) {
        sight.hasWard = true;
        sight.wardAt = MiddleOf(*fence);
        sight.wardHealthFraction = fence->maxHealth > 0 ? fence->currentHealth / fence->maxHealth : 0;
        if (const auto* collider = fence->GetComponent<platform::Collider2D>()) {
            sight.wardBlocks = true;
            sight.wardBounds = collider->bounds();
        }
    } else if (person) {
        sight.hasWard = true;
        sight.wardAt = MiddleOf(*person);
        sight.wardHealthFraction = person->health > 0 ? person->CurrentHealth() / person->health : 0;
    }
}

void SeeItem(BotSight& sight, ICanCollect* item) {
    const auto* component = dynamic_cast<platform::Component*>(item);
    if (!component) return;
    sight.items.push_back({MiddleOf(*component), dynamic_cast<HearthItem*>(item) != nullptr,
                           dynamic_cast<BulletPack*>(item) || dynamic_cast<CollectGunItem*>(item)});
}

// One walk over the scene's active objects, in creation order, for everything the bot reads off it:
// each kind comes out in the order its own scene-wide look-up would give.
void LookAtScene(BotSight& sight, bool withItems) {
    auto* engine = platform::Engine::Current();
    if (!engine) return;
    TheFortrest* fence = nullptr;
    BabeFollower* person = nullptr;
    for (auto* object : engine->AllObjects()) {
        if (!object || !object->activeInHierarchy() || object->destroyPending()) continue;
        for (auto& c : object->Components()) {
            platform::Component* component = c.get();
            if (component->destroyPending()) continue;
            if (auto* enemy = platform::CastComponent<Enemy>(component)) SeeFoe(sight, enemy);
            if (!fence) fence = platform::CastComponent<TheFortrest>(component);
            if (!person) person = platform::CastComponent<BabeFollower>(component);
            if (!sight.grenadeButton) sight.grenadeButton = platform::CastComponent<GrenadeBtn>(component);
            if (!sight.rocketButton) sight.rocketButton = platform::CastComponent<RocketBtn>(component);
            if (withItems)
                if (auto* item = platform::CastComponent<ICanCollect>(component)) SeeItem(sight, item);
        }
    }
    SeeWard(sight, fence, person);
}

} // namespace

BotSight LookAtLevel(bool withItems) {
    BotSight sight;
    auto* level = GameManager::Instance();
    PlayerController* player = level ? level->Player.Get() : nullptr;
    if (!player || !player->gameObject()->activeInHierarchy()) return sight;
    sight.player = player;
    sight.playerAt = player->transform()->position().XY();
    if (PlayerSpineHelper* spine = player->playerSpineHelper.Get())
        sight.muzzleOffset = spine->GetFireWorldPoint() - sight.playerAt;
    sight.healthFraction =
        player->health > 0 ? player->currentHealth / static_cast<float>(player->health) : 0;
    if (const platform::Camera* camera = platform::Camera::main()) {
        sight.viewLeft = camera->ViewportToWorldPoint(Vector3{0, 0, 0}).x;
        sight.viewRight = camera->ViewportToWorldPoint(Vector3{1, 0, 0}).x;
    } else {
        sight.viewLeft = sight.playerAt.x - 9;
        sight.viewRight = sight.playerAt.x + 9;
    }
    LookAtScene(sight, withItems);
    if (HellicopterFinishPoint* helicopter = HellicopterFinishPoint::Instance()) {
        sight.helicopterExists = true;
        sight.helicopterShowing = helicopter->isShowing;
        sight.helicopterAt = MiddleOf(*helicopter);
    }
    return sight;
}

} // namespace game
