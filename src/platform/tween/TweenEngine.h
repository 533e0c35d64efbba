#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Easing.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

template <typename T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

struct TweenOptions {
    // Asked before every step; once it says false the tween ends without another step or its completion,
    // which is how tweens of destroyed objects stop.
    std::function<bool()> ownerAlive = {};
    // Real time: keeps running while the game is paused (time scale 0).
    bool unscaledTime = false;
};

// Runs value tweens. The application owns one; tests create their own.
//
// Each step computes from + (to - from) * curve(progress) and hands it to the setter, so Shake and Punch
// swing towards `to` and settle exactly on `from`. A tween first steps on the Update after it was started;
// a zero duration therefore lands on its end value at that Update and completes. Setters and completions
// may start and cancel tweens freely: a tween started during Update waits for the next one.
class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Returns the tween's id: 1 for the first, then ever larger, so 0 never names a tween.
    template <TweenValue T>
    int Start(T from, T to, float duration, Ease ease, std::type_identity_t<std::function<void(T)>> setter,
              std::function<void()> onComplete = {}, TweenOptions options = {}) {
        bool returnsToStart = Easing::ReturnsToStart(ease);
        auto apply = [from, to, returnsToStart, setter = std::move(setter)](float eased, bool atEnd) {
            if (!setter) return;
            if (atEnd)
                setter(returnsToStart ? from : to);
            else
                setter(Interpolate(from, to, eased));
        };
        return Add(duration, ease, std::move(apply), std::move(onComplete), std::move(options));
    }

    // Stops a tween; its completion never runs. False when no running tween has this id.
    bool Cancel(int id);
    void CancelAll();
    bool IsRunning(int id) const;
    int RunningCount() const;

    // Advances every tween by the frame's scaled or unscaled time, as each one asked.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

private:
    struct Tween {
        int id = 0;
        float duration = 0;
        float elapsed = 0;
        Ease ease = Ease::Linear;
        bool ended = false;
        std::function<void(float, bool)> apply;
        std::function<void()> onComplete;
        TweenOptions options;
    };

    static float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
    static Color Interpolate(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

    int Add(float duration, Ease ease, std::function<void(float, bool)> apply,
            std::function<void()> onComplete, TweenOptions options);
    int TakeId();
    static bool IdBelow(const std::unique_ptr<Tween>& tween, int id);
    void Step(Tween& tween, float scaledDeltaTime, float unscaledDeltaTime);
    void RemoveEnded();
    void Insert(std::unique_ptr<Tween> tween);
    Tween* Find(int id, bool includeEnded) const;

    // Boxed so a tween stays put while its own callbacks run.
    std::vector<std::unique_ptr<Tween>> tweens;  // ascending ids
    std::vector<std::unique_ptr<Tween>> started; // started during Update, joins `tweens` after it
    int nextId = 1;
    bool updating = false;
};

} // namespace platform
