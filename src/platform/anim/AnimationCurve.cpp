/*
 * Sorts the keys once on construction, so that Evaluate can find the segment around a time by
 * binary search.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyList, CurveInterpolation mode)
    : keys(std::move(keyList)), interpolation(mode) {
    // The stable sort keeps keys of equal time in their given order, which allows a jump: inside
    // the keyed range, the later of the two gives the value at that moment.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Together with the next test this leaves a time strictly inside the range, so the search
    // below has a key on both sides.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after `time`; its predecessor starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == CurveInterpolation::Step) return a.value;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Keys of 10 at time 1 and 20 at time 3 give 12.5 at time 1.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

} // namespace platform
