/*
 * Starts tweens on game objects or plain values and advances them with the frame time. A
 * TweenSystem registers itself with the engine and becomes the current one, through which the free
 * functions in Tween reach its set of tweens. The start functions all go through StartValue, which
 * ties the tween to its owner's life and returns an id for Cancel and IsRunning. Without a current
 * system they do nothing and return 0 or false.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Not owned: the system constructed last sets it, and its destructor clears it.
TweenSystem* current = nullptr;

// Captures a Ref instead of the raw pointer, so the question is put to the Ref and not to an
// object that may be gone. A null object gets no owner check.
TweenOptions AliveWhile(GameObject* object) {
    TweenOptions options;
    if (object) {
        Ref<GameObject> ref(object);
        options.ownerAlive = [ref] { return static_cast<bool>(ref); };
    }
    return options;
}

// Callers spell out T because a lambda cannot be deduced against std::function<void(T)>. When 0 is
// returned for want of a system, onComplete is not called.
template <class T>
int StartValue(GameObject* owner, T from, T to, float duration, Ease ease, std::function<void(T)> onStep,
               Tween::Callback onComplete) {
    if (!current) return 0;
    return current->Tweens().Start<T>(from, to, duration, ease, std::move(onStep), std::move(onComplete),
                                      AliveWhile(owner));
}
} // namespace

TweenSystem::TweenSystem(Engine& e) : engine(e) {
    engine.AddSystem(this);
    current = this;
}

TweenSystem::~TweenSystem() {
    engine.RemoveSystem(this);
    // If A and then B are constructed, destroying A leaves B current; destroying B leaves none,
    // even while A lives.
    if (current == this) current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return current;
}

void TweenSystem::AfterUpdate() {
    tweens.Update(Time::deltaTime, Time::unscaledDeltaTime);
}

namespace Tween {

// The start position is read once, at this call. The step callback holds a raw Transform pointer,
// so the object must be passed on as owner to guard it.
int Move(GameObject* object, Vector3 to, float duration, Ease ease, Callback onComplete) {
    if (!object) return 0;
    Transform* t = object->transform();
    return StartValue<Vector3>(
        object, t->position(), to, duration, ease, [t](Vector3 v) { t->SetPosition(v); },
        std::move(onComplete));
}

int MoveLocal(GameObject* object, Vector3 to, float duration, Ease ease, Callback onComplete) {
    if (!object) return 0;
    Transform* t = object->transform();
    return StartValue<Vector3>(
        object, t->localPosition(), to, duration, ease, [t](Vector3 v) { t->SetLocalPosition(v); },
        std::move(onComplete));
}

// The angles go in as plain numbers with no search for the shorter way: 350 to 10 is a change of
// -340, not +20.
int Rotate(GameObject* object, Vector3 eulerTo, float duration, Ease ease, Callback onComplete) {
    if (!object) return 0;
    Transform* t = object->transform();
    return StartValue<Vector3>(
        object, t->localEulerAngles(), eulerTo, duration, ease, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
        std::move(onComplete));
}

int Scale(GameObject* object, Vector3 to, float duration, Ease ease, Callback onComplete) {
    if (!object) return 0;
    Transform* t = object->transform();
    return StartValue<Vector3>(
        object, t->localScale(), to, duration, ease, [t](Vector3 v) { t->SetLocalScale(v); },
        std::move(onComplete));
}

// Unlike the transform tweens, a null owner is accepted here; the tween then runs without an owner
// check.
int Value(GameObject* owner, float from, float to, float duration, Ease ease,
          std::function<void(float)> onStep, Callback onComplete) {
    return StartValue<float>(owner, from, to, duration, ease, std::move(onStep), std::move(onComplete));
}

int Value(GameObject* owner, Vector2 from, Vector2 to, float duration, Ease ease,
          std::function<void(Vector2)> onStep, Callback onComplete) {
    return StartValue<Vector2>(owner, from, to, duration, ease, std::move(onStep), std::move(onComplete));
}

int Value(GameObject* owner, Color from, Color to, float duration, Ease ease,
          std::function<void(Color)> onStep, Callback onComplete) {
    return StartValue<Color>(owner, from, to, duration, ease, std::move(onStep), std::move(onComplete));
}

bool Cancel(int id) {
    // 0 is what a start that did nothing returns, so callers may pass such an id on unchecked.
    return current && id != 0 && current->Tweens().Cancel(id);
}
bool IsRunning(int id) {
    return current && current->Tweens().IsRunning(id);
}

} // namespace Tween
} // namespace platform
