#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string>
#include <string_view>

namespace platform {
class Text;
}

// One floating text: a label in the user interface that stands over a point of the world, wherever the
// camera goes, while it rises and fades. Its life and return to the pool come from its template
// (AutoDestroy). Each frame, after the camera has moved, its screen place is the main camera's screen
// point of the world point plus the rise so far.
class FloatingText : public platform::Component {
public:
    platform::Ref<platform::Text> floatingText; // the label; the first Text below the object when unset
    platform::Vector2 currentPos;               // world point the text stands over

    // The rise and fade from each switch-on.
    platform::Vector2 riseDistance{0, 1}; // world units, eased out over riseTime
    float riseTime = 1;
    float fadeDelay = 0.5f; // seconds at full strength before fading
    float fadeTime = 0.5f;
    float keepBelowTop = 0; // interface units from the top of the screen the text never rises into

    void SetText(const std::string& text, platform::Color color);
    // Also anchors the text at worldPos; switches it on.
    void SetText(const std::string& text, platform::Color color, platform::Vector2 worldPos);

    // The rise so far, in world units.
    platform::Vector2 RiseOffset() const;
    // The world point the text shows at now: currentPos plus the rise.
    platform::Vector2 ShownWorldPoint() const { return currentPos + RiseOffset(); }
    float FadeAlpha() const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Refresh();
    void PlaceOnScreen(platform::Vector3 screenPoint);

    platform::Color baseColor = platform::Color::White();
    float elapsed = 0;
};
