/*
 * Keeps the arrow swinging by chaining tweens: Start launches the first, and each one's completion
 * calls MoveArraw with the opposite end. y is read afresh for every swing, while z is set to 0.
 */
#include "presentation/ArrowController.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/tween/Easing.h"

#include <string>

REGISTER_COMPONENT(ArrowController);

void ArrowController::Start() {
    MoveArraw(SwingX);
}

void ArrowController::MoveArraw(float x) {
    const platform::Vector3 at = transform()->localPosition();
    // The tween ends quietly with its object, so the chain never outlives the arrow.
    MoveToPosLocal({x, at.y, 0}, [this, x] { MoveArraw(x == SwingX ? -SwingX : SwingX); });
}

void ArrowController::Describe(platform::FieldVisitor& v) {
    v.Field("timePerforme", timePerforme);
    // The curve travels as its name; an unknown name leaves tweenEase as it was and logs a
    // warning.
    std::string ease(platform::Easing::Name(tweenEase));
    v.Field("tweenEase", ease);
    if (auto named = platform::Easing::FromName(ease))
        tweenEase = *named;
    else
        platform::Log::Warning("ArrowController: unknown easing curve '" + ease + "'");
}
