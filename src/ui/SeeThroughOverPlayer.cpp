/*
 * Checks each frame whether the player's box overlaps this control on screen and moves the
 * CanvasGroup's alpha towards the matching opacity. PlayerBehind projects the collider through the
 * main camera and compares it with the control's rectangle; LateUpdate turns the answer into a
 * gradual fade. The collider is kept once found. Without a CanvasGroup, LateUpdate stops before
 * the check.
 */
#include "ui/SeeThroughOverPlayer.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"

#include <algorithm>

REGISTER_COMPONENT(SeeThroughOverPlayer);

void SeeThroughOverPlayer::Start() {
    if (!group) group.Reset(GetComponent<platform::CanvasGroup>());
}

bool SeeThroughOverPlayer::PlayerBehind() {
    // The search repeats on each call while no collider is held, so a player who appears after
    // this control is still found.
    if (!playerBody) {
        auto* level = GameManager::Instance();
        PlayerController* player = level ? level->Player.Get() : nullptr;
        if (!player) return false;
        playerBody.Reset(player->GetComponent<platform::BoxCollider2D>());
        if (!playerBody) return false;
    }
    const platform::Camera* camera = platform::Camera::main();
    auto* rect = platform::RectTransform::Of(gameObject());
    if (!camera || !rect || !playerBody->gameObject()->activeInHierarchy()) return false;
    // The body's box on screen, in the controls' own coordinates (pixels, y down). Two corners of the box
    // are enough: the player turns round about the up axis only. (The collider's bounds would build its
    // shape anew, every frame.)
    const platform::Vector2 half = playerBody->size() * 0.5f;
    const platform::Vector2 centre = playerBody->offset();
    const platform::Transform* body = playerBody->transform();
    const platform::Vector3 low =
        camera->WorldToScreenPoint(body->TransformPoint({centre.x - half.x, centre.y - half.y, 0}));
    const platform::Vector3 high =
        camera->WorldToScreenPoint(body->TransformPoint({centre.x + half.x, centre.y + half.y, 0}));
    const float screenHeight = static_cast<float>(platform::Camera::ScreenSize().height);
    // When the player faces the other way the box's right corner can project to the left, so the
    // edges are sorted rather than taken from low and high directly.
    const float left = std::min(low.x, high.x), right = std::max(low.x, high.x);
    // Screen points count y upwards and the control's rectangle downwards, so the larger y becomes
    // the top. On a screen 720 high, corners at y 100 and 220 give top 500 and bottom 620.
    const float top = screenHeight - std::max(low.y, high.y), bottom = screenHeight - std::min(low.y, high.y);
    const platform::RectF own = rect->ScreenRect();
    // The comparisons are strict, so boxes that merely touch at an edge do not count as
    // overlapping.
    return left < own.x + own.width && own.x < right && top < own.y + own.height && own.y < bottom;
}

void SeeThroughOverPlayer::LateUpdate() {
    auto* canvas = group.Get();
    if (!canvas) return;
    overPlayer = PlayerBehind();
    const float target = overPlayer ? seeThrough : 1.0f;
    // The part of a whole fade this frame covers; a fade time of zero or less finishes in one
    // frame. With 0.15 seconds, a frame of 0.015 gives 0.1, and at seeThrough 0.3 alpha moves by
    // 0.1 * 0.7 = 0.07, ten such frames for the full way.
    const float step = fadeSeconds > 0 ? platform::Time::unscaledDeltaTime / fadeSeconds : 1.0f;
    if (canvas->alpha < target)
        canvas->alpha = std::min(target, canvas->alpha + step * (1 - seeThrough));
    else if (canvas->alpha > target)
        canvas->alpha = std::max(target, canvas->alpha - step * (1 - seeThrough));
}

// The fade is driven from LateUpdate, so alpha is put back at once here instead of being left
// part-way.
void SeeThroughOverPlayer::OnDisable() {
    overPlayer = false;
    if (auto* canvas = group.Get()) canvas->alpha = 1;
}

void SeeThroughOverPlayer::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("group", group);
    visitor.Field("seeThrough", seeThrough);
    visitor.Field("fadeSeconds", fadeSeconds);
}
