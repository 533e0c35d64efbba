#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"

#include <functional>

namespace Korvel::Base {

// One-line tweens of this component's own object, all over the same short duration and curve.
// The cancelling operations stop the tween they started last before starting a new one; the plain
// moves and ScaleTo leave it alone, so several of them can run at once.
class BehaviourController : public platform::Component {
public:
    using Callback = std::function<void()>;

    float timePerforme = 0.05f;
    platform::Ease tweenEase = platform::Ease::Linear;

    void MoveToPos(platform::Vector3 posMoveTo, Callback callBackComplete = {});
    void MoveToPosLocal(platform::Vector3 posMoveTo, Callback callBackComplete = {});
    void MoveUpdate(platform::Vector3 posMoveTo, Callback callBackComplete = {});
    void MoveUpdateLocal(platform::Vector3 posMoveTo, Callback callBackComplete = {});
    void RotationUpdate(platform::Vector3 rotationTo);
    void UpdateValue(float firstValue, float lastValue, std::function<void(float)> updateValue,
                     Callback onComplete = {});
    void UpdateValue(platform::Vector2 firstValue, platform::Vector2 lastValue,
                     std::function<void(platform::Vector2)> updateValue, Callback onComplete = {});
    void ScaleUpdate(platform::Vector3 ScaleValue, Callback onComplete = {});
    void ScalePunch(platform::Vector3 scaleTo, Callback onComplete = {});
    void ScaleTo(platform::Vector3 ScaleValue, Callback callBackComplete = {});
    void UpdateColor(platform::Color firstColor, platform::Color lastColor,
                     std::function<void(platform::Color)> updateValue, Callback onComplete = {});

    int CurrentTweenId() const { return id; }

private:
    void Record(int newId) { id = newId; }
    void CancelRecorded();

    int id = 0;
};

} // namespace Korvel::Base
