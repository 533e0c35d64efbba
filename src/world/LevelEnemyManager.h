#pragma once

#include "core/IListener.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Vector.h"
#include "platform/resources/TemplateRef.h"
#include "world/EnemyWave.h"
#include "world/SpawnPos.h"

#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

// Runs the level's waves: creates each entry's enemies at the edges of the view (or burrowing up inside
// it), makes them stronger as the entry asks, and once every enemy it ever made is gone lets the camera go
// and points the player on. Wave triggers hand it their wave and start the routine on it, so a wave keeps
// running after its trigger is gone and the victory can stop every wave at once.
class LevelEnemyManager : public platform::Component, public IListener {
public:
    // The level's manager; the last one created wins.
    static LevelEnemyManager* Instance() { return instance.Get(); }

    // Their heights bound the random height of edge spawns.
    platform::Ref<platform::GameObject> spawnPositionA;
    platform::Ref<platform::GameObject> spawnPositionB;
    platform::TemplateRef dunGround; // pooled ground crack where a burrowing enemy is about to come up
    // The wave being run. Waves running at once all read this one, so the latest trigger's wave feeds the
    // next entry of each of them.
    EnemyWave enemyWave;
    // Every enemy made in this level, never pruned: a wave ends only when all of them are gone.
    std::vector<platform::Ref<platform::GameObject>> listEnemySpawned;

    platform::Routine SpawnEnemyCo();
    void BeginWave(const EnemyWave& wave);
    platform::Vector2 GetSpawnPosition(SpawnPos spawnPos) const;
    bool isEnemyAlive() const;

    void ISuccess() override;

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine SpawnEntryCo(EnemySpawn entry);
    platform::GameObject* CreateEnemy(const EnemySpawn& entry, platform::Vector2 at) const;
    float SpawnHeight() const;

    static inline platform::SceneInstance<LevelEnemyManager> instance;
    int wavesBegun = 0; // routines started, so an earlier wave's end cannot free a later wave's camera
};
