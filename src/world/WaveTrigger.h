#pragma once

#include "core/IListener.h"
#include "platform/core/Component.h"
#include "world/EnemyWave.h"

#include <string_view>

namespace platform {
class Collider2D;
}

// A place along the level that sends a wave when the player walks into it, or at the level start. It fires
// once and removes itself; the wave runs on the level's enemy manager.
class WaveTrigger : public platform::Component, public IListener {
public:
    bool beginOnStart = false;
    EnemyWave enemyWave;
    bool useLimitOption = false; // also hold the camera around the trigger while the wave runs
    float limitLeft = 8;         // camera hold to the left and right of the trigger's position
    float limitRight = 4;

    void SpawnEnemy();

    void IPlay() override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    // The object goes only at the end of the frame; a second contact (or the start) before then must not
    // send the wave again.
    bool fired = false;
};
