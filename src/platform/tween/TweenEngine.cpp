#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <limits>

namespace platform {

int TweenEngine::Add(float duration, Ease ease, std::function<void(float, bool)> apply,
                     std::function<void()> onComplete, TweenOptions options) {
    auto tween = std::make_unique<Tween>();
    tween->id = TakeId();
    tween->duration = duration > 0 ? duration : 0; // negative and NaN durations jump straight to the end
    tween->ease = ease;
    tween->apply = std::move(apply);
    tween->onComplete = std::move(onComplete);
    tween->options = std::move(options);
    int id = tween->id;
    if (updating)
        started.push_back(std::move(tween));
    else
        Insert(std::move(tween));
    return id;
}

void TweenEngine::Insert(std::unique_ptr<Tween> tween) {
    // Always the end of the list, unless the ids have wrapped around.
    auto at = std::lower_bound(tweens.begin(), tweens.end(), tween->id, IdBelow);
    tweens.insert(at, std::move(tween));
}

int TweenEngine::TakeId() {
    // After two billion tweens the ids start again at 1, skipping any that a long tween still holds.
    for (;;) {
        int id = nextId;
        nextId = nextId == std::numeric_limits<int>::max() ? 1 : nextId + 1;
        if (!Find(id, true)) return id;
    }
}

bool TweenEngine::IdBelow(const std::unique_ptr<Tween>& tween, int id) {
    return tween->id < id;
}

TweenEngine::Tween* TweenEngine::Find(int id, bool includeEnded) const {
    auto it = std::lower_bound(tweens.begin(), tweens.end(), id, IdBelow);
    Tween* tween = it != tweens.end() && (*it)->id == id ? it->get() : nullptr;
    if (!tween)
        for (const auto& pending : started)
            if (pending->id == id) tween = pending.get();
    return tween && (includeEnded || !tween->ended) ? tween : nullptr;
}

bool TweenEngine::Cancel(int id) {
    if (id <= 0) return false;
    Tween* tween = Find(id, false);
    if (!tween) return false;
    tween->ended = true;
    if (!updating) RemoveEnded();
    return true;
}

void TweenEngine::CancelAll() {
    for (auto& tween : tweens) tween->ended = true;
    for (auto& tween : started) tween->ended = true;
    if (!updating) tweens.clear();
}

bool TweenEngine::IsRunning(int id) const {
    return id > 0 && Find(id, false) != nullptr;
}

int TweenEngine::RunningCount() const {
    auto running = [](const auto& tween) { return !tween->ended; };
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), running) +
                            std::count_if(started.begin(), started.end(), running));
}

void TweenEngine::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    // A callback that updates the engine again would step every tween twice in one frame.
    if (updating) return;
    updating = true;
    struct Reset {
        TweenEngine& engine;
        ~Reset() {
            engine.updating = false;
            engine.RemoveEnded();
            for (auto& tween : engine.started) engine.Insert(std::move(tween));
            engine.started.clear();
        }
    } reset{*this};

    // Tweens started by callbacks wait in `started`, so this list keeps its size and order meanwhile.
    for (const auto& tween : tweens) Step(*tween, scaledDeltaTime, unscaledDeltaTime);
}

void TweenEngine::Step(Tween& tween, float scaledDeltaTime, float unscaledDeltaTime) {
    if (tween.ended) return;
    if (tween.options.ownerAlive && !tween.options.ownerAlive()) {
        tween.ended = true;
        return;
    }
    float dt = tween.options.unscaledTime ? unscaledDeltaTime : scaledDeltaTime;
    if (dt > 0) tween.elapsed += dt;
    if (tween.duration > 0 && tween.elapsed < tween.duration) {
        tween.apply(Easing::Evaluate(tween.ease, tween.elapsed / tween.duration), false);
        return;
    }
    tween.apply(0, true);
    if (tween.ended) return; // its own setter cancelled it
    tween.ended = true;
    if (tween.onComplete) {
        auto onComplete = std::move(tween.onComplete);
        onComplete();
    }
}

void TweenEngine::RemoveEnded() {
    auto ended = [](const std::unique_ptr<Tween>& tween) { return tween->ended; };
    std::erase_if(tweens, ended);
    std::erase_if(started, ended);
}

} // namespace platform
