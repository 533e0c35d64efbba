/*
 * Moves the camera after the player once a frame, within the current limits. Start copies the
 * default limits into _min and _max; TempLimitCamera replaces the horizontal pair until
 * SetDefaultLimit restores it. LateUpdate calls FollowNow, but another component may call it
 * earlier in the frame, and followedFrame then makes the later call return at once.
 */
#include "presentation/CameraFollow.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"
#include "presentation/ViewClamp.h"

using platform::Vector3;

REGISTER_COMPONENT(CameraFollow);

void CameraFollow::Awake() {
    instance.Claim(*this);
}

void CameraFollow::Start() {
    SetDefaultLimit();
}

void CameraFollow::TempLimitCamera(float minX, float maxX) {
    _min.x = minX;
    _max.x = maxX;
}

void CameraFollow::SetDefaultLimit() {
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
}

platform::Camera* CameraFollow::ViewCamera() const {
    if (auto* own = GetComponent<platform::Camera>()) return own;
    return platform::Camera::main();
}

void CameraFollow::LateUpdate() {
    FollowNow();
}

void CameraFollow::FollowNow() {
    // The frame is marked as done only past this check, so a call made before Start does not use
    // up the frame's step. The later exits, such as having no player, do use it up.
    if (!isActiveAndEnabled() || !startCalled() || followedFrame == platform::Time::frameCount) return;
    followedFrame = platform::Time::frameCount;
    if (manualControl) return;
    auto* level = GameManager::Instance();
    PlayerController* player = level ? level->Player.Get() : nullptr;
    const platform::Camera* camera = ViewCamera();
    if (!player || !camera) return;

    const float wantedLead = player->isFacingRight() ? lookAhead : -lookAhead;
    if (!leadSet) {
        lead = wantedLead;
        leadSet = true;
    } else {
        // On a turn the view swings across instead of jumping: with lookAhead 2 and lookAheadSpeed
        // 6, going from 2 to -2 takes about 0.67 seconds.
        lead = platform::Mathf::MoveTowards(lead, wantedLead, lookAheadSpeed * platform::Time::deltaTime);
    }
    const platform::Vector2 p =
        platform::Vector2(player->transform()->position()) + offset + platform::Vector2{lead, 0};
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = camera->orthographicHalfWidth();
    const Vector3 position = transform()->position();
    // Limits are for the view's edges, so the centre gets a smaller range: -5 and 50 with a half
    // width of 7 leave 2 to 43.
    float x = ClampToView(p.x, _min.x + halfWidth, _max.x - halfWidth);
    float y = ClampToView(p.y, _min.y + halfHeight, _max.y - halfHeight);
    // An axis that is not followed keeps the camera's own value, even one outside the limits.
    if (!followX) x = position.x;
    if (!followY) y = position.y;
    // The view always sits at the same depth in front of the scene.
    const Vector3 goal{x, y, -10};
    transform()->SetPosition(position + (goal - position) * platform::Mathf::Clamp01(smooth));
}

void CameraFollow::Describe(platform::FieldVisitor& v) {
    v.Field("followX", followX);
    v.Field("followY", followY);
    v.Field("limitLeft", limitLeft);
    v.Field("limitRight", limitRight);
    v.Field("limitDown", limitDown);
    v.Field("limitUp", limitUp);
    v.Field("smooth", smooth);
    v.Field("offset", offset);
    v.Field("lookAhead", lookAhead);
    v.Field("lookAheadSpeed", lookAheadSpeed);
    v.Field("manualControl", manualControl);
}
