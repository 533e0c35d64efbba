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

#include <algorithm>
#include <vector>

namespace game {
namespace {

using platform::Vector2;
using platform::Vector3;

// World units past either side of the view in which a foe still counts: a view from -9 to 9 keeps
// foes from -10.5 to 10.5.
constexpr float reachBeyondView = 1.5f;

// The centre of the collider's bounds can differ from the object's position, which serves as the
// answer when there is no collider.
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

void SeeItem(BotSight& sight, platform::Component* item) {
    using platform::CastComponent;
    sight.items.push_back({MiddleOf(*item), CastComponent<HearthItem>(item) != nullptr,
                           CastComponent<BulletPack>(item) || CastComponent<CollectGunItem>(item)});
}

// Where a component stands in a walk over the active objects of the scenes, in the engine's object order
// and each object's component order; PlaceOf answers false when such a walk would not meet it (not on
// an object of this engine, on an inactive object, or being destroyed).
struct Placed {
    size_t object = 0;
    size_t component = 0;
    bool operator<(const Placed& other) const {
        return object != other.object ? object < other.object : component < other.component;
    }
};

bool PlaceOf(const platform::Engine& engine, const platform::Component* component, Placed& at) {
    const platform::GameObject* object = component ? component->gameObject() : nullptr;
    if (!object || component->destroyPending() || !object->activeInHierarchy() || object->destroyPending())
        return false;
    const auto& objects = engine.AllObjects();
    const size_t index = object->listIndex();
    if (index >= objects.size() || objects[index] != object) return false;
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() != component) continue;
        at = {index, i};
        return true;
    }
    return false;
}

template <class T> struct Met {
    Placed at;
    T* member = nullptr;
    platform::Component* component = nullptr; // the member as a component
    bool operator<(const Met& other) const { return at < other.at; }
};

// The members of T's roster that a walk over the scenes' active objects meets, in the order it meets
// them: the same as a scene-wide look-up of T, without visiting the hundreds of pooled, inactive objects.
template <class T, class AsComponent>
void Meet(const platform::Engine& engine, std::vector<Met<T>>& out, AsComponent asComponent) {
    out.clear();
    platform::Roster<T>::ForEach([&](T& member) {
        Placed at;
        platform::Component* component = asComponent(member);
        if (PlaceOf(engine, component, at)) out.push_back({at, &member, component});
    });
    std::sort(out.begin(), out.end());
}

template <class T> T* FirstMet(const platform::Engine& engine) {
    T* first = nullptr;
    Placed firstAt;
    platform::Roster<T>::ForEach([&](T& member) {
        Placed at;
        if (!PlaceOf(engine, &member, at) || (first && !(at < firstAt))) return;
        first = &member;
        firstAt = at;
    });
    return first;
}

// Everything the bot reads off the scene, each kind in the order its own scene-wide look-up would give.
void LookAtScene(BotSight& sight, bool withItems) {
    auto* engine = platform::Engine::Current();
    if (!engine) return;
    // Kept from look to look, so a look allocates nothing once they have grown.
    static std::vector<Met<Enemy>> enemies;
    static std::vector<Met<ICanCollect>> items;
    Meet<Enemy>(*engine, enemies, [](Enemy& enemy) { return &enemy; });
    for (const auto& met : enemies) SeeFoe(sight, met.member);
    SeeWard(sight, FirstMet<TheFortrest>(*engine), FirstMet<BabeFollower>(*engine));
    sight.grenadeButton = FirstMet<GrenadeBtn>(*engine);
    sight.rocketButton = FirstMet<RocketBtn>(*engine);
    if (!withItems) return;
    Meet<ICanCollect>(*engine, items,
                      [](ICanCollect& item) { return dynamic_cast<platform::Component*>(&item); });
    for (const auto& met : items) SeeItem(sight, met.component);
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
