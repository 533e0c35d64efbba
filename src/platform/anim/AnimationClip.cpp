/*
 * Turns the time a state has played into clip time and finds the events due on the way. State time
 * keeps growing across loops: SampleTime folds it into the clip, while VisitEventsBetween goes the
 * other way and places each event in each loop it considers. That visit leaves out its starting
 * moment, which VisitEventsAt covers when a state begins. Time order in the visits rests on the
 * sorted event list that AddEvent maintains.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// A tiny looping clip under a huge step would otherwise call its events millions of times.
constexpr long long MaxLoopsPerStep = 1000;
} // namespace

void AnimationClip::AddEvent(float time, std::string function) {
    // upper_bound lands after events of the same time, so those fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(function)});
}

void AnimationClip::AddCurve(std::string path, ClipProperty property, AnimationCurve curve,
                             std::string channel) {
    curves.push_back(ClipCurve{std::move(path), property, std::move(channel), std::move(curve)});
}

double AnimationClip::SampleTime(double stateTime) const {
    // Also keeps fmod below from a zero divisor.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(stateTime, 0.0, double(length));
    // fmod keeps the sign of its input, hence the correction: with length 2, a time of 5 gives 1
    // and -0.5 gives 1.5.
    double wrapped = std::fmod(stateTime, double(length));
    return wrapped < 0 ? wrapped + length : wrapped;
}

bool AnimationClip::VisitEventsBetween(double from, double to, const EventVisitor& visit) const {
    // Written as a negation so that a NaN time also counts as no movement.
    if (events.empty() || !(to > from)) return true;
    // Without looping, state time and clip time share one scale, so event times are compared
    // directly.
    if (!loop || length <= 0) {
        for (const auto& e : events)
            if (e.time > from && e.time <= to && !visit(e, e.time)) return false;
        return true;
    }
    double len = length;
    // With length 2 and an event at 0.5, moving from 1.5 to 4.6 covers loops 0 to 2. The event
    // falls at 0.5, 2.5 and 4.5, and the range test below lets the last two through.
    auto first = static_cast<long long>(std::floor(from / len));
    auto last = static_cast<long long>(std::floor(to / len));
    // After a huge step the latest loops are kept and the events of the earlier ones are dropped.
    first = std::max(first, last - MaxLoopsPerStep);
    for (long long loopIndex = first; loopIndex <= last; ++loopIndex) {
        double base = double(loopIndex) * len;
        for (const auto& e : events) {
            double at = base + e.time;
            if (at > from && at <= to && !visit(e, at)) return false;
        }
    }
    return true;
}

bool AnimationClip::VisitEventsAt(double stateTime, const EventVisitor& visit) const {
    double local = SampleTime(stateTime);
    // The tolerance absorbs rounding from float times and from wrapping. In a looping clip, a
    // state time equal to the length samples as 0, so it matches events at 0 and not those at the
    // end.
    for (const auto& e : events)
        if (std::fabs(double(e.time) - local) < 1e-6 && !visit(e, stateTime)) return false;
    return true;
}

// Never yields Channel: a name outside this exact, case-sensitive list gives nullopt, and the
// caller decides what it means.
std::optional<ClipProperty> AnimationClip::PropertyFromName(std::string_view property) {
    if (property == "localPosition.x") return ClipProperty::PositionX;
    if (property == "localPosition.y") return ClipProperty::PositionY;
    if (property == "localEulerAngles.z") return ClipProperty::RotationZ;
    if (property == "localScale.x") return ClipProperty::ScaleX;
    if (property == "localScale.y") return ClipProperty::ScaleY;
    if (property == "active") return ClipProperty::Active;
    return std::nullopt;
}

// Takes the whole curve because a channel's name is stored there and not in the enum.
std::string AnimationClip::PropertyName(const ClipCurve& curve) {
    switch (curve.property) {
    case ClipProperty::PositionX:
        return "localPosition.x";
    case ClipProperty::PositionY:
        return "localPosition.y";
    case ClipProperty::RotationZ:
        return "localEulerAngles.z";
    case ClipProperty::ScaleX:
        return "localScale.x";
    case ClipProperty::ScaleY:
        return "localScale.y";
    case ClipProperty::Active:
        return "active";
    case ClipProperty::Channel:
        return curve.channel;
    }
    return {};
}

} // namespace platform
