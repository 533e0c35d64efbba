/*
 * Tracks the enemies touching a zone and applies one of three effects to them. Trigger contacts
 * fill listEnemyInZone; Active starts ActiveCo, which runs PulseCo over that list, and for
 * lightning and poison also StopActiveCo, which ends the work after a set time. Both ways of
 * finishing go through Stop, which frees the manager for the next choice and hides the zone. The
 * object has to be switched on before Active is called, because disabling it stops its coroutines.
 */
#include "world/AffectZone.h"

#include "audio/SoundManager.h"
#include "core/WeaponEffect.h"
#include "enemies/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/AutoDestroy.h"
#include "world/AffectZoneManager.h"
#include "world/SpawnSystemHelper.h"

#include <algorithm>

using platform::GameObject;
using platform::Vector2;

REGISTER_COMPONENT(AffectZone);

// Zones come with the level's content, after the scene's manager may have started.
void AffectZone::Start() {
    if (auto* manager = AffectZoneManager::Instance()) manager->Register(*this);
}

void AffectZone::OnEnable() {
    // Enemies listed during an earlier showing may have moved away since; contacts after this
    // point fill the list again.
    listEnemyInZone.clear();
}

void AffectZone::OnDisable() {
    StopAllCoroutines();
    isActived = false;
}

// Gives null unless the collider's object is on the Enemy layer and itself carries an Enemy
// component, so the trigger handlers can ignore everything else.
Enemy* AffectZone::EnemyOf(platform::Collider2D* other) {
    if (!other) return nullptr;
    GameObject* object = other->gameObject();
    if (object->layer() != platform::LayerMask::NameToLayer("Enemy")) return nullptr;
    return object->GetComponent<Enemy>();
}

void AffectZone::OnTriggerEnter2D(platform::Collider2D* other) {
    OnTriggerStay2D(other);
}

// Runs repeatedly for the same enemy, so the search keeps one entry for each. It also picks up an
// enemy whose enter event never reached the list.
void AffectZone::OnTriggerStay2D(platform::Collider2D* other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    if (std::find(listEnemyInZone.begin(), listEnemyInZone.end(), enemy) == listEnemyInZone.end())
        listEnemyInZone.emplace_back(enemy);
}

void AffectZone::OnTriggerExit2D(platform::Collider2D* other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    // If another collider on the same enemy still touches the zone, its next stay event lists the
    // enemy again.
    std::erase_if(listEnemyInZone, [enemy](const platform::Ref<Enemy>& listed) { return listed == enemy; });
}

void AffectZone::Active(AffectZoneType type) {
    if (isActived) return;
    zoneType = type;
    StartCoroutine(ActiveCo());
    // Frost gets no timer, since ActiveCo stops the zone itself after one pulse.
    if (type == AffectZoneType::Lighting || type == AffectZoneType::Poison) StartCoroutine(StopActiveCo());
}

platform::Routine AffectZone::StopActiveCo() {
    // This clock starts together with ActiveCo, so the short wait for contacts and the staggers
    // between strikes count towards the active time.
    co_await platform::WaitSeconds(zoneType == AffectZoneType::Lighting ? lightingActiveTime
                                                                        : poisonActiveTime);
    Stop();
}

void AffectZone::Stop() {
    // Lets the effect buttons become usable again; AffectZoneButton::Update reads this flag.
    if (auto* manager = AffectZoneManager::Instance()) manager->isAffectZoneWorking = false;
    StopAllCoroutines();
    isActived = false;
    if (auto* animator = anim.Get()) animator->SetBool("isActivating", false);
    gameObject()->SetActive(false);
}

platform::Routine AffectZone::ActiveCo() {
    // The contacts of this time fill the list of enemies standing in the zone.
    co_await platform::FixedStep();
    co_await platform::NextFrame();
    isActived = true;
    if (auto* animator = anim.Get()) animator->SetBool("isActivating", true);
    // Each case has to wait or return, because the loop has no other pause of its own when the
    // zone is empty. The rate is added to the time the pulse took: two enemies struck by lightning
    // take 0.2 to 0.4 s, so at a rate of 1 the next pulse starts about 1.2 to 1.4 s after the
    // last.
    for (;;) {
        co_await PulseCo();
        switch (zoneType) {
        case AffectZoneType::Lighting:
            co_await platform::WaitSeconds(lightingRate);
            co_await platform::NextFrame();
            break;
        case AffectZoneType::Poison:
            co_await platform::WaitSeconds(poisonRate);
            co_await platform::NextFrame();
            break;
        case AffectZoneType::Frozen:
            Stop(); // frost strikes once
            co_return;
        }
    }
}

platform::Routine AffectZone::PulseCo() {
    // Enemies come and go during the staggers; this pulse strikes those that were here when it began.
    const std::vector<platform::Ref<Enemy>> inZone = listEnemyInZone;
    for (const auto& listed : inZone) {
        // Looked up anew after every stagger, as an enemy in the copied list can be destroyed
        // while the pulse waits.
        Enemy* enemy = listed.Get();
        if (!enemy) continue;
        switch (zoneType) {
        case AffectZoneType::Lighting:
            Strike(*enemy);
            co_await platform::WaitSeconds(platform::Random::Range(0.1f, 0.2f));
            break;
        case AffectZoneType::Frozen:
            Freeze(*enemy);
            co_await platform::WaitSeconds(platform::Random::Range(0.1f, 0.2f));
            break;
        case AffectZoneType::Poison:
            // Poison reaches everyone in the same frame, without a stagger.
            Poison(*enemy);
            break;
        }
    }
}

void AffectZone::Strike(Enemy& enemy) {
    // The effect lives on the stack and is passed by address, so it is valid only during the
    // TakeDamage call.
    WeaponEffect lightning;
    lightning.effectType = WEAPON_EFFECT::LIGHTING;
    enemy.TakeDamage(lightingDamage, Vector2{0, 0}, enemy.transform()->position().XY(), gameObject(),
                     BODYPART::NONE, &lightning, WEAPON_EFFECT::NONE);
    // A life time of 0 leaves the copy's own AutoDestroy setting untouched.
    ShowEffect(lightingFX, enemy, 0);
    SoundManager::PlaySfx(lightingSound);
}

void AffectZone::Freeze(Enemy& enemy) {
    enemy.TakeDamage(frozenDamage, Vector2{0, 0}, enemy.transform()->position().XY(), gameObject(),
                     BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    enemy.Freeze(frozenAffectTime, gameObject());
    ShowEffect(frozenFX, enemy, frozenAffectTime);
    SoundManager::PlaySfx(forzenSound);
}

void AffectZone::Poison(Enemy& enemy) {
    // Called again on each pulse for an enemy that stays: with the default 3 s of work and a 0.5 s
    // rate, at most six times.
    enemy.Poison(poisonDamage, poisonActiveTime, gameObject());
    ShowEffect(poisonFX, enemy, poisonAffectTime);
    SoundManager::PlaySfx(poisonSound);
}

void AffectZone::ShowEffect(const platform::TemplateRef& effect, const Enemy& enemy, float lifeTime) {
    GameObject* copy = SpawnSystemHelper::GetNextObject(effect, false);
    if (!copy) return;
    const Vector2 at = enemy.transform()->position().XY();
    copy->transform()->SetPosition({at.x, at.y, 0});
    // The countdown starts when the copy is switched on, so its length is set first.
    if (lifeTime > 0) {
        if (auto* life = copy->GetComponent<AutoDestroy>()) life->Init(lifeTime);
    }
    copy->SetActive(true);
}

// Only settings and the animator reference are described; isActived, zoneType and the enemy list
// are run-time state.
void AffectZone::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("lightingActiveTime", lightingActiveTime);
    visitor.Field("lightingDamage", lightingDamage);
    visitor.Field("lightingFX", lightingFX);
    visitor.Field("lightingRate", lightingRate);
    platform::DescribeClip(visitor, "lightingSound", lightingSound);
    visitor.Field("frozenAffectTime", frozenAffectTime);
    visitor.Field("frozenDamage", frozenDamage);
    visitor.Field("frozenFX", frozenFX);
    platform::DescribeClip(visitor, "forzenSound", forzenSound);
    visitor.Field("poisonActiveTime", poisonActiveTime);
    visitor.Field("poisonAffectTime", poisonAffectTime);
    visitor.Field("poisonDamage", poisonDamage);
    visitor.Field("poisonFX", poisonFX);
    visitor.Field("poisonRate", poisonRate);
    platform::DescribeClip(visitor, "poisonSound", poisonSound);
    visitor.Field("anim", anim);
}
