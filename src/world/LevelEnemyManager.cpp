#include "world/LevelEnemyManager.h"

#include "core/GameManager.h"
#include "core/RunMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "presentation/CameraFollow.h"
#include "world/SpawnSystemHelper.h"
#include "world/WaveEnemyTuning.h"

#include <cstddef>

using platform::GameObject;
using platform::NextFrame;
using platform::Vector2;
using platform::WaitSeconds;

REGISTER_COMPONENT(LevelEnemyManager);

namespace {

bool IsPlaying() {
    auto* level = GameManager::Instance();
    return level && level->State == GameState::Playing;
}

// How long the way-on pointer stays up once a wave is cleared.
constexpr float handDirectionSeconds = 2;

} // namespace

void LevelEnemyManager::Awake() {
    instance.Claim(*this);
}

void LevelEnemyManager::BeginWave(const EnemyWave& wave) {
    enemyWave = wave;
    StartCoroutine(SpawnEnemyCo());
}

platform::Routine LevelEnemyManager::SpawnEnemyCo() {
    const int mine = ++wavesBegun;
    co_await WaitSeconds(enemyWave.wait);
    while (!IsPlaying()) co_await NextFrame();

    // The wave is read afresh before each entry: a trigger touched meanwhile has replaced it, and this
    // routine carries on with the new wave's entries from the same position.
    for (std::size_t j = 0; j < enemyWave.enemySpawns.size(); ++j)
        co_await SpawnEntryCo(enemyWave.enemySpawns[j]);

    while (isEnemyAlive()) co_await WaitSeconds(0.1f);
    co_await WaitSeconds(0.5f);

    // A wave begun since holds the camera now (a quick player clears one wave as the next one starts): the
    // camera and the way-on pointer are the latest wave's to release.
    if (mine != wavesBegun) co_return;
    if (auto* follow = CameraFollow::Instance()) follow->SetDefaultLimit();
    RunMode::Current().ShowHandDirection(handDirectionSeconds);
}

// The entry is a copy: the wave it came from may be replaced while its enemies are still coming.
platform::Routine LevelEnemyManager::SpawnEntryCo(EnemySpawn entry) {
    co_await WaitSeconds(entry.wait);
    if (entry.enemy.empty()) {
        platform::Log::Warning("LevelEnemyManager: a wave entry without enemy templates was skipped");
        co_return;
    }
    const bool burrowUp = entry.spawnPos == SpawnPos::Middle;
    for (int i = 0; i < entry.numberEnemy; ++i) {
        const Vector2 p = GetSpawnPosition(entry.spawnPos);
        platform::Ref<GameObject> copy = CreateEnemy(entry, p);

        if (burrowUp) {
            if (!dunGround.empty()) SpawnSystemHelper::GetNextObject(dunGround, p, true);
            co_await WaitSeconds(1);
        } else {
            co_await WaitSeconds(0.1f);
        }

        // The copy is checked again: the level may have been unloaded under the wait.
        if (copy) {
            copy->SetActive(true);
            if (burrowUp) BurrowUpWaveEnemy(*copy);
            listEnemySpawned.push_back(copy);
        }
        co_await WaitSeconds(platform::Random::Range(entry.rateMin, entry.rateMax));
    }
}

// A fresh copy, not a pooled one: wave enemies are tuned per entry and end deactivated for good. It is
// made switched off and switched on once, when it appears, so it shows up (and sounds) once.
GameObject* LevelEnemyManager::CreateEnemy(const EnemySpawn& entry, Vector2 at) const {
    const int pick = platform::Random::Range(0, static_cast<int>(entry.enemy.size()));
    GameObject* copy =
        platform::InstantiateInactive(entry.enemy[static_cast<std::size_t>(pick)],
                                      platform::Vector3{at.x, at.y, 0}, platform::Vector3{0, 0, 0});
    if (copy) TuneWaveEnemy(*copy, entry);
    return copy;
}

Vector2 LevelEnemyManager::GetSpawnPosition(SpawnPos spawnPos) const {
    const platform::Camera* view = platform::Camera::main();
    auto viewX = [view](float fraction) {
        return view ? view->ViewportToWorldPoint({fraction, 0, 0}).x : 0.0f;
    };
    switch (spawnPos) {
    case SpawnPos::Right:
        return {viewX(1), SpawnHeight()};
    case SpawnPos::Left:
        return {viewX(0), SpawnHeight()};
    case SpawnPos::LeftAndRight: {
        const float x = viewX(platform::Random::Range(0, 2) == 0 ? 0.0f : 1.0f);
        return {x, SpawnHeight()};
    }
    case SpawnPos::Middle: {
        const float x = viewX(platform::Random::Range(0.1f, 0.9f));
        return {x, SpawnHeight()};
    }
    }
    return {0, 0};
}

float LevelEnemyManager::SpawnHeight() const {
    auto height = [](const platform::Ref<GameObject>& point) {
        return point ? point->transform()->position().y : 0.0f;
    };
    return platform::Random::Range(height(spawnPositionA), height(spawnPositionB));
}

bool LevelEnemyManager::isEnemyAlive() const {
    for (const auto& enemy : listEnemySpawned)
        if (enemy && enemy->activeInHierarchy()) return true;
    return false;
}

// A won level keeps its camera and shows no pointer: every wave stops where it is, including the ones
// waiting for their last enemies to die.
void LevelEnemyManager::ISuccess() {
    StopAllCoroutines();
}

void LevelEnemyManager::Describe(platform::FieldVisitor& v) {
    v.Field("spawnPositionA", spawnPositionA);
    v.Field("spawnPositionB", spawnPositionB);
    v.Field("dunGround", dunGround);
    v.Field("enemyWave", enemyWave);
}
