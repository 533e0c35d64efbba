/*
 * Turns a tween's linear progress into eased progress and translates between curves and their
 * names. Evaluate answers both ends and NaN itself and passes only values strictly between 0 and 1
 * to Curve, which picks the formula, so the formulas need not be exact at the ends. The two tables
 * are indexed by the enumerator's number, which ties them to the declaration order of Ease.
 * Nothing here changes at run time, so equal input gives equal output.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>

namespace platform::Easing {
namespace {

constexpr double Pi = 3.14159265358979323846;

// The cast works because the enumerators have no explicit values and so count up from 0. EaseCount
// is taken from Punch, so a curve declared after Punch would be left out.
constexpr std::array<Ease, EaseCount> AllEases = [] {
    std::array<Ease, EaseCount> eases{};
    for (int i = 0; i < EaseCount; ++i) eases[static_cast<std::size_t>(i)] = static_cast<Ease>(i);
    return eases;
}();

// Must follow the order of Ease exactly: a swapped pair compiles but makes Name and FromName
// answer with the wrong curve.
constexpr std::array<std::string_view, EaseCount> EaseNames = {
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",     "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine",  "InExpo",       "OutExpo",     "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBounce",   "OutBounce",    "InOutBounce", "InBack",    "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic", "Spring",      "Shake",     "Punch",
};

// Four parabolas of equal steepness that meet at 1, each hop shorter and shallower. The first ends
// at t = 1/2.75 with 7.5625 / 7.5625 = 1; the second is centred on 1.5/2.75, where it dips to
// 0.75, and is back at 0.25 + 0.75 = 1 when t reaches 2/2.75.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In/out of a power curve: the in half is the in curve squeezed, the out half mirrors it.
double InOutPower(double t, double power) {
    // With power 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; both
    // halves meet at 0.5.
    return t < 0.5 ? std::pow(2 * t, power) / 2 : 1 - std::pow(-2 * t + 2, power) / 2;
}

double OutPower(double t, double power) {
    return 1 - std::pow(1 - t, power);
}

// A few quick swings towards the target that die away; the first one reaches about the target.
double PunchCurve(double t) {
    constexpr double firstPeakEnvelope = 0.81; // (1 - 0.1)^2 at the first crest
    // At t = 0.1 the sine is 1 and the result exactly 1; at t = 0.3 it is -0.49 / 0.81, a swing of
    // about 0.6 to the other side.
    return std::sin(5 * Pi * t) * (1 - t) * (1 - t) / firstPeakEnvelope;
}

// Deterministic jitter (two frequencies that do not line up) fading to rest, so shakes replay identically.
double ShakeCurve(double t) {
    // The weights add up to 1, so the offset never exceeds the fading factor (1 - t).
    return (1 - t) * (0.6 * std::sin(14 * Pi * t) + 0.4 * std::sin(26 * Pi * t));
}

double SpringCurve(double t) {
    // The sine term fades while the plain t takes over, and the last factor lifts the middle past
    // the target: t = 0.5 gives about 1.05. A t above 1 would raise a negative number to a
    // fractional power and give NaN, which Evaluate's clamping prevents.
    return (std::sin(t * Pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}

double Curve(Ease ease, double t) {
    constexpr double back = 1.70158;
    // Each half of an in-out curve is scaled by 0.5, which would halve the dip; the larger factor
    // keeps it at about 0.1, as in InBack.
    constexpr double backInOut = back * 1.525;
    constexpr double elastic = 2 * Pi / 3;
    constexpr double elasticInOut = 2 * Pi / 4.5;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return std::pow(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return std::pow(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InExpo:
        // Gives 2^-10, about 0.001, at t = 0 rather than 0, one reason Evaluate settles the ends
        // itself.
        return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                       : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBounce:
        // The in curve is the out curve with time and value reversed: at t = 0.5 it is 1 -
        // 0.765625 = 0.234375.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InBack:
        return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack:
        return 1 + (back + 1) * std::pow(t - 1, 3) + back * std::pow(t - 1, 2);
    case Ease::InOutBack:
        return t < 0.5 ? (std::pow(2 * t, 2) * ((backInOut + 1) * 2 * t - backInOut)) / 2
                       : (std::pow(2 * t - 2, 2) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
    case Ease::InElastic:
        return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * elastic);
    case Ease::OutElastic:
        return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * elastic) + 1;
    case Ease::InOutElastic:
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * elasticInOut)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * elasticInOut)) / 2 + 1;
    case Ease::Spring:
        return SpringCurve(t);
    case Ease::Shake:
        return ShakeCurve(t);
    case Ease::Punch:
        return PunchCurve(t);
    }
    // Reached only when ease holds a number that is no enumerator; progress then stays linear.
    return t;
}

} // namespace

// Evaluate takes its end value from this, so a new curve that ends at 0 must be listed here or it
// would jump to 1 on its last step.
bool ReturnsToStart(Ease ease) {
    return ease == Ease::Shake || ease == Ease::Punch;
}

float Evaluate(Ease ease, float t) {
    // NaN counts as the start, so a broken duration never pushes NaN into a transform.
    if (!(t > 0)) return 0;
    if (t >= 1) return ReturnsToStart(ease) ? 0.0f : 1.0f;
    return static_cast<float>(Curve(ease, t));
}

std::span<const Ease> All() {
    return AllEases;
}

std::string_view Name(Ease ease) {
    // A negative value becomes a huge index, so the single comparison below covers both ends of
    // the range and yields an empty name.
    auto index = static_cast<std::size_t>(ease);
    return index < EaseNames.size() ? EaseNames[index] : std::string_view{};
}

// Compares exactly, case included: "outquad" finds nothing.
std::optional<Ease> FromName(std::string_view name) {
    for (Ease ease : AllEases)
        if (EaseNames[static_cast<std::size_t>(ease)] == name) return ease;
    return std::nullopt;
}

} // namespace platform::Easing
