#include "enemies/EnemyThrowAttack.h"

#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/Projectile.h"
#include "world/SpawnSystemHelper.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(EnemyThrowAttack);

bool EnemyThrowAttack::AllowAction() const {
    return platform::Time::Now() - lastShoot > throwRate;
}

// One collider on the target layers is enough, on whichever side it stands; its components are not
// looked at.
bool EnemyThrowAttack::CheckPlayer() {
    const GameObject* centre = checkPoint ? checkPoint.Get() : gameObject();
    return platform::Physics2D::OverlapCircle(Vector2(centre->transform()->position()), radiusDetectPlayer,
                                              targetPlayer) != nullptr;
}

void EnemyThrowAttack::Action() {
    if (_Grenade) lastShoot = platform::Time::Now();
}

GameObject* EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) return nullptr;
    const GameObject* from = throwPosition ? throwPosition.Get() : gameObject();
    // From the pool, so a level of throws leaves no trail of spent copies (and listener entries) behind;
    // a rock still in the air is never taken back.
    const Vector2 at(from->transform()->position());
    GameObject* thrown = SpawnSystemHelper::GetFreeObject(_Grenade, at, false);
    if (!thrown) return nullptr;
    if (auto* projectile = thrown->GetComponent<Projectile>()) projectile->NewDamage = damage;
    thrown->transform()->SetEulerAngles({0, 0, isFacingRight ? angleThrow : angleThrowLeft});
    thrown->SetActive(true);

    auto* body = thrown->GetComponent<platform::Rigidbody2D>();
    if (!body) return thrown;
    // A reused copy would otherwise carry its last flight's speed and spin into this one.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    // The push goes along the copy's own x axis as it stands in the world. Handing that world vector to
    // the body as a force in its own axes would turn it a second time (a 60 degree throw would leave at
    // 120, backwards, and a left throw straight down).
    const Vector3 along = thrown->transform()->right();
    const float force = platform::Random::Range(throwForceMin, throwForceMax);
    body->AddForce(Vector2{along.x, along.y} * force);
    body->AddTorque(along.x * addTorque);
    return thrown;
}

void EnemyThrowAttack::Describe(platform::FieldVisitor& v) {
    v.Field("angleThrow", angleThrow);
    v.Field("throwForceMin", throwForceMin);
    v.Field("throwForceMax", throwForceMax);
    v.Field("addTorque", addTorque);
    v.Field("throwRate", throwRate);
    v.Field("damage", damage);
    v.Field("throwPosition", throwPosition);
    v.Field("_Grenade", _Grenade);
    platform::DescribeClip(v, "soundAttack", soundAttack);
    v.Field("targetPlayer", targetPlayer);
    v.Field("checkPoint", checkPoint);
    v.Field("radiusDetectPlayer", radiusDetectPlayer);
}
