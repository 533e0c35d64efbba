/*
 * Pans the camera sideways by dragging, with easing. Start's coroutine waits a frame, sets the
 * first target and then allowWorking; until then Update does nothing. From there Update first
 * eases the camera towards target and then, only while the level is Playing, lets ReadDrag move
 * target. A drag therefore shows from the next frame, and the easing carries on outside play.
 */
#include "presentation/CameraController.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/ViewClamp.h"

using platform::Vector3;

REGISTER_COMPONENT(CameraController);

void CameraController::Start() {
    StartCoroutine(BeginWorkingCo());
}

// One frame late, so the view already has the size other start-ups (the fixed-width camera) gave it.
platform::Routine CameraController::BeginWorkingCo() {
    co_await platform::NextFrame();
    const Vector3 position = transform()->position();
    beginCamreaPosX = position.x;
    target = {ClampX(position.x), position.y, position.z};
    allowWorking = true;
}

platform::Camera* CameraController::ViewCamera() const {
    if (auto* own = GetComponent<platform::Camera>()) return own;
    return platform::Camera::main();
}

float CameraController::ClampX(float x) const {
    const platform::Camera* camera = ViewCamera();
    const float halfWidth = camera ? camera->orthographicHalfWidth() : 0.0f;
    // The limits bound the edges of the view, so each is drawn in by half its width: limits of -6
    // and 20 with a half width of 5 leave the centre -1 to 15.
    return ClampToView(x, limitLeft + halfWidth, limitRight - halfWidth);
}

void CameraController::Update() {
    if (!allowWorking) return;
    // The physics step, not the frame time: the same share of the way every frame at any frame rate.
    const Vector3 position = transform()->position();
    // The clamp keeps a high moveSpeed from overshooting the target. A moveSpeed of 2 with a fixed
    // step of 0.02 covers 0.04 of the remaining way.
    const float share = platform::Mathf::Clamp01(moveSpeed * platform::Time::fixedDeltaTime);
    transform()->SetPosition(position + (target - position) * share);

    const auto* level = GameManager::Instance();
    if (!level || level->State != GameState::Playing) return;
    ReadDrag();
}

void CameraController::ReadDrag() {
    if (isDragging) {
        const platform::Pointer* finger = platform::Input::FindPointer(dragPointer);
        // Letting go leaves target alone, so the view still glides to where the drag last pointed.
        if (!finger || finger->phase == platform::PointerPhase::Up) {
            isDragging = false;
        } else {
            const float fingerX = platform::Camera::InputToScreenPoint(finger->position).x;
            const Vector3 position = transform()->position();
            // Measured from where finger and camera stood at the press, so nothing builds up
            // between frames. A finger going from 500 to 300 at scale 1 puts the target 2 units
            // right of beginCamreaPosX.
            target.x = beginCamreaPosX + distanceScale * (beginX - fingerX) * 0.01f;
            target.y = position.y;
            target.z = position.z;
            target.x = ClampX(target.x);
        }
    }
    // The first finger on the screen is the primary one (the mouse counts as a finger while pressed).
    const auto& pointers = platform::Input::Pointers();
    // Only a fresh press starts a drag; a finger already held down when play begins does not.
    if (isDragging || pointers.empty() || pointers.front().phase != platform::PointerPhase::Down) return;
    isDragging = true;
    dragPointer = pointers.front().id;
    beginX = platform::Camera::InputToScreenPoint(pointers.front().position).x;
    beginCamreaPosX = transform()->position().x;
}

void CameraController::Describe(platform::FieldVisitor& v) {
    v.Field("limitLeft", limitLeft);
    v.Field("limitRight", limitRight);
    v.Field("moveSpeed", moveSpeed);
    v.Field("distanceScale", distanceScale);
    v.Field("target", target);
}
