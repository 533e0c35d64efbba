#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Vector.h"

#include <cstdint>
#include <string_view>

namespace platform {
class Camera;
}

// Keeps the level's camera on the player inside rectangular world limits. A wave can narrow the horizontal
// limits for as long as it runs, so the fight stays on screen; the player's walking limits come from the
// camera's view, so this also decides how far the player may go.
class CameraFollow : public platform::Component {
public:
    // The level's follow camera; null when the level has none.
    static CameraFollow* Instance() { return instance.Get(); }

    bool followX = true;
    bool followY = false;
    float limitLeft = -5;
    float limitRight = 50;
    float limitDown = -3;
    float limitUp = 5;
    float smooth = 1; // share of the remaining way covered per frame (1 snaps)
    platform::Vector2 offset;
    // The view leads the player by this much in the direction they face, so more of the field ahead is
    // seen, where enemies come from; the lead turns round at lookAheadSpeed units a second.
    float lookAhead = 0;
    float lookAheadSpeed = 6;
    platform::Vector2 _min; // current limits: (left, down)
    platform::Vector2 _max; // (right, up)
    bool manualControl = false;

    // Only the horizontal limits change.
    void TempLimitCamera(float minX, float maxX);
    void SetDefaultLimit();

    // This frame's easing step, once per frame whoever asks first. Decorations that sit on the camera ask
    // before they read it, so they never trail it by a frame, whichever of them runs first.
    void FollowNow();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Camera* ViewCamera() const;

    static inline platform::SceneInstance<CameraFollow> instance;
    std::int64_t followedFrame = -1;
    float lead = 0;       // the lead as it is this frame, easing towards +-lookAhead
    bool leadSet = false; // the first frame takes the lead at once: a level starts framed
};
