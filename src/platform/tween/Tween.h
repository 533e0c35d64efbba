#pragma once

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenEngine.h"

#include <functional>

namespace platform {

class GameObject;

// Runs the process's tweens once a frame, after Update and the frame's routines.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    void AfterUpdate() override;
    TweenEngine& Tweens() { return tweens; }
    static TweenSystem* Current();

private:
    Engine& engine;
    TweenEngine tweens;
};

// Tweens of scene objects. Each returns the tween's id (0 when no tween system runs); a tween ends quietly
// when its object is destroyed.
namespace Tween {
using Callback = std::function<void()>;
int Move(GameObject* object, Vector3 to, float duration, Ease ease = Ease::Linear, Callback onComplete = {});
int MoveLocal(GameObject* object, Vector3 to, float duration, Ease ease = Ease::Linear,
              Callback onComplete = {});
int Rotate(GameObject* object, Vector3 eulerTo, float duration, Ease ease = Ease::Linear,
           Callback onComplete = {});
int Scale(GameObject* object, Vector3 to, float duration, Ease ease = Ease::Linear, Callback onComplete = {});
int Value(GameObject* owner, float from, float to, float duration, Ease ease,
          std::function<void(float)> onStep, Callback onComplete = {});
int Value(GameObject* owner, Vector2 from, Vector2 to, float duration, Ease ease,
          std::function<void(Vector2)> onStep, Callback onComplete = {});
int Value(GameObject* owner, Color from, Color to, float duration, Ease ease,
          std::function<void(Color)> onStep, Callback onComplete = {});
bool Cancel(int id);
bool IsRunning(int id);
} // namespace Tween

} // namespace platform
