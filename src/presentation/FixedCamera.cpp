#include "presentation/FixedCamera.h"

#include "core/RunMode.h"
#include "platform/core/Transform.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>

REGISTER_COMPONENT(FixedCamera);

void FixedCamera::Start() {
    if (const platform::Camera* camera = platform::Camera::main())
        referenceY = camera->transform()->position().y;
    Fit();
}

void FixedCamera::Update() {
    // A resized window (or a phone turned between its shapes) changes the aspect mid-level.
    const platform::Camera* camera = platform::Camera::main();
    if (fitted && camera && camera->aspect() != fittedAspect) Fit();
}

void FixedCamera::Fit() {
    const std::optional<platform::Vector2> resolution = RunMode::Current().Resolution();
    if (!resolution || resolution->y == 0) return;
    platform::Camera* camera = platform::Camera::main();
    if (!camera || camera->aspect() <= 0) return;
    fixedWidth = orthographicSize * (resolution->x / resolution->y);
    fittedAspect = camera->aspect();
    camera->orthographicSize = fixedWidth / fittedAspect;
    fitted = true;
    // The ground ends a little below the reference view: the extra height of a tall screen goes above.
    platform::Vector3 position = camera->transform()->position();
    position.y = referenceY + std::max(0.0f, camera->orthographicSize - orthographicSize);
    camera->transform()->SetPosition(position);
}

void FixedCamera::Describe(platform::FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
}
