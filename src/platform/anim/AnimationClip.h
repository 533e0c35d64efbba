#pragma once

#include "platform/anim/AnimationCurve.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// What a clip curve drives on its part.
enum class ClipProperty {
    PositionX, // localPosition.x
    PositionY, // localPosition.y
    RotationZ, // localEulerAngles.z, the 2D turn
    ScaleX,    // localScale.x
    ScaleY,    // localScale.y
    Active,    // the part's active flag (on while the curve reads 0.5 or more)
    Channel,   // a named float for other components to read ("color.a"), see AnimationChannels
};

struct ClipCurve {
    std::string path; // child path from the animated object, "Body/ArmR/Hand"; empty for the object itself
    ClipProperty property = ClipProperty::PositionX;
    std::string channel; // the channel name when property is Channel
    AnimationCurve curve;
};

// A parameterless hook called by name on the animated object's components when clip time passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

// A named piece of animation: curves that key the parts of a rig, and events at set times.
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events; // sorted by time (AddEvent keeps the order)
    std::vector<ClipCurve> curves;

    void AddEvent(float time, std::string function);
    void AddCurve(std::string path, ClipProperty property, AnimationCurve curve, std::string channel = {});

    // The time inside the clip for a state that has played `stateTime` seconds: wrapped for loops,
    // held at the end otherwise.
    double SampleTime(double stateTime) const;

    // Receives an event and the state time at which it falls.
    // Borrows the caller's callable for the duration of the visit, so visiting never allocates.
    class EventVisitor {
    public:
        template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, EventVisitor>)
            EventVisitor(F&& f) // NOLINT(google-explicit-constructor): built at the call site from a lambda
            : target(const_cast<void*>(static_cast<const void*>(&f))),
              call([](void* t, const AnimationEvent& e, double at) {
                  return (*static_cast<std::remove_reference_t<F>*>(t))(e, at);
              }) {}
        bool operator()(const AnimationEvent& e, double stateTime) const {
            return call(target, e, stateTime);
        }

    private:
        void* target;
        bool (*call)(void*, const AnimationEvent&, double);
    };
    // Calls `visit` for every event passed while state time moves from `from` (excluded) to `to`
    // (included), in time order, repeating per loop for looping clips; stops early when `visit` returns
    // false. Returns false when stopped early.
    bool VisitEventsBetween(double from, double to, const EventVisitor& visit) const;
    // The events that sit exactly at `stateTime` (those due when a state starts there).
    bool VisitEventsAt(double stateTime, const EventVisitor& visit) const;

    // True the first time a given message key is reported for this clip, so shared clips warn once.
    bool FirstReport(const std::string& key) const { return reported.insert(key).second; }

    static std::optional<ClipProperty> PropertyFromName(std::string_view property);
    static std::string PropertyName(const ClipCurve& curve);

private:
    mutable std::set<std::string> reported;
};

} // namespace platform
