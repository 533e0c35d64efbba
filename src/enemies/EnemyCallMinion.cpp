/*
 * Decides when another minion may be called and places it on ground found by a downward ray.
 * CanCallMinion is the gate and CallMinion does the work, holding isSpawning from its first try
 * until one succeeds. Success restarts the pause.
 */
#include "enemies/EnemyCallMinion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"

#include <algorithm>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(EnemyCallMinion);

void EnemyCallMinion::Start() {
    delaySpawn = platform::Random::Range(delayCallMin, delayCallMax);
    listEnemy.clear();
}

// Entries are never removed on a minion's death; destroyed or inactive ones are just not counted.
int EnemyCallMinion::numberEnemyLive() const {
    return static_cast<int>(std::count_if(listEnemy.begin(), listEnemy.end(), [](const auto& entry) {
        return entry && entry->activeInHierarchy();
    }));
}

bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax &&
           platform::Time::Now() >= lastCallTime + delaySpawn;
}

// Until it finds ground beside the caller the call keeps trying, every tenth of a second.
void EnemyCallMinion::CallMinion(bool isFacingRight) {
    // Set before the search so that CanCallMinion refuses a second call while retries are pending.
    isSpawning = true;
    const Vector3 here = transform()->position();
    const float side = isFacingRight ? 1.0f : -1.0f;
    // With the default distances, a caller at x 10 facing right draws from 11 to 13, facing left
    // between 9 and 7.
    const float x = platform::Random::Range(here.x + side * distanceMin, here.x + side * distanceMax);
    const Vector2 from{x, here.y + lookAbove};
    const auto ground = platform::Physics2D::Raycast(from, Vector2::Down(), lookDown, layerAsGround);
    if (!ground) {
        // CallAgain takes no argument, so the side is stored for it; each retry draws a new x.
        retryFacingRight = isFacingRight;
        Invoke(&EnemyCallMinion::CallAgain, retryDelay);
        return;
    }
    if (GameObject* summoned = platform::Instantiate(
            minion, Vector3{ground.point.x, ground.point.y + 0.1f, 0}, platform::Quaternion::Identity()))
        listEnemy.emplace_back(summoned);
    isSpawning = false;
    // The pause counts from the successful try: success at 20 s with a drawn delay of 4 allows the
    // next call from 24 s.
    lastCallTime = platform::Time::Now();
    delaySpawn = platform::Random::Range(delayCallMin, delayCallMax);
}

void EnemyCallMinion::CallAgain() {
    CallMinion(retryFacingRight);
}

void EnemyCallMinion::Describe(platform::FieldVisitor& v) {
    v.Field("minion", minion);
    v.Field("layerAsGround", layerAsGround);
    v.Field("delayCallMin", delayCallMin);
    v.Field("delayCallMax", delayCallMax);
    v.Field("distanceMin", distanceMin);
    v.Field("distanceMax", distanceMax);
    v.Field("numberMinionMax", numberMinionMax);
}
