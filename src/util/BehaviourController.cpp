/*
 * Starts tweens on the component's own object in two ways. The Update methods and ScalePunch
 * cancel the recorded tween, start theirs and record its id; MoveToPos, MoveToPosLocal and ScaleTo
 * drop the id, so this class cannot stop them later. One id serves every kind of tween, so a
 * ScaleUpdate also ends a MoveUpdate still running.
 */
#include "util/BehaviourController.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace Korvel::Base {

using namespace platform;

// Must run before Record, which overwrites the id and with it this class's handle on the running
// tween.
void BehaviourController::CancelRecorded() {
    // Before the first cancelling call the id is 0, which names no tween.
    Tween::Cancel(id);
}

// A second call during the first leaves two tweens moving the same object; MoveUpdate replaces the
// earlier one instead.
void BehaviourController::MoveToPos(Vector3 posMoveTo, Callback callBackComplete) {
    Tween::Move(gameObject(), posMoveTo, timePerforme, tweenEase, std::move(callBackComplete));
}

void BehaviourController::MoveToPosLocal(Vector3 posMoveTo, Callback callBackComplete) {
    Tween::MoveLocal(gameObject(), posMoveTo, timePerforme, tweenEase, std::move(callBackComplete));
}

void BehaviourController::MoveUpdate(Vector3 posMoveTo, Callback callBackComplete) {
    CancelRecorded();
    Record(Tween::Move(gameObject(), posMoveTo, timePerforme, tweenEase, std::move(callBackComplete)));
}

void BehaviourController::MoveUpdateLocal(Vector3 posMoveTo, Callback callBackComplete) {
    CancelRecorded();
    Record(Tween::MoveLocal(gameObject(), posMoveTo, timePerforme, tweenEase, std::move(callBackComplete)));
}

// Takes no completion callback, unlike the other recorded tweens.
void BehaviourController::RotationUpdate(Vector3 rotationTo) {
    CancelRecorded();
    Record(Tween::Rotate(gameObject(), rotationTo, timePerforme, tweenEase));
}

void BehaviourController::UpdateValue(float firstValue, float lastValue,
                                      std::function<void(float)> updateValue, Callback onComplete) {
    // The tween hands its values to updateValue after this call has returned, so what that
    // function captures by reference must last until the tween ends.
    CancelRecorded();
    Record(Tween::Value(gameObject(), firstValue, lastValue, timePerforme, tweenEase, std::move(updateValue),
                        std::move(onComplete)));
}

void BehaviourController::UpdateValue(Vector2 firstValue, Vector2 lastValue,
                                      std::function<void(Vector2)> updateValue, Callback onComplete) {
    CancelRecorded();
    Record(Tween::Value(gameObject(), firstValue, lastValue, timePerforme, tweenEase, std::move(updateValue),
                        std::move(onComplete)));
}

void BehaviourController::ScaleUpdate(Vector3 ScaleValue, Callback onComplete) {
    CancelRecorded();
    Record(Tween::Scale(gameObject(), ScaleValue, timePerforme, tweenEase, std::move(onComplete)));
}

void BehaviourController::ScalePunch(Vector3 scaleTo, Callback onComplete) {
    CancelRecorded();
    // Uses the punch curve in place of tweenEase, so changing that field does not affect this
    // effect; the duration is still the shared one.
    Record(Tween::Scale(gameObject(), scaleTo, timePerforme, Ease::Punch, std::move(onComplete)));
}

void BehaviourController::ScaleTo(Vector3 ScaleValue, Callback callBackComplete) {
    Tween::Scale(gameObject(), ScaleValue, timePerforme, tweenEase, std::move(callBackComplete));
}

void BehaviourController::UpdateColor(Color firstColor, Color lastColor,
                                      std::function<void(Color)> updateValue, Callback onComplete) {
    CancelRecorded();
    Record(Tween::Value(gameObject(), firstColor, lastColor, timePerforme, tweenEase, std::move(updateValue),
                        std::move(onComplete)));
}

} // namespace Korvel::Base
