#include "presentation/FloatingText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

REGISTER_COMPONENT(FloatingText);

using platform::Vector2;
using platform::Vector3;

void FloatingText::Awake() {
    if (!floatingText) floatingText.Reset(GetComponentInChildren<platform::Text>(true));
    if (floatingText) baseColor = floatingText->color;
}

void FloatingText::SetText(const std::string& text, platform::Color color) {
    // Kept apart from the label's colour, which Refresh overwrites with the faded one every frame.
    baseColor = color;
    if (floatingText) {
        floatingText->color = color;
        floatingText->text = text;
    }
    gameObject()->SetActive(true);
}

void FloatingText::SetText(const std::string& text, platform::Color color, Vector2 worldPos) {
    // Set before the switch-on, because OnEnable already places the text using this point.
    currentPos = worldPos;
    SetText(text, color);
    Refresh();
}

Vector2 FloatingText::RiseOffset() const {
    // A riseTime of zero means fully risen at once and avoids dividing by zero. With the defaults,
    // half a second in, OutQuad turns 0.5 into 0.75, so the text stands 0.75 units up.
    float progress = riseTime > 0 ? elapsed / riseTime : 1;
    return riseDistance * platform::Easing::Evaluate(platform::Ease::OutQuad, progress);
}

float FloatingText::FadeAlpha() const {
    if (elapsed <= fadeDelay) return 1;
    // Without a fade time the text vanishes as soon as the delay is over. With the defaults, alpha
    // is 1 until 0.5 s, 0.5 at 0.75 s and 0 from 1 s.
    if (fadeTime <= 0) return 0;
    return 1 - platform::Mathf::Clamp01((elapsed - fadeDelay) / fadeTime);
}

void FloatingText::OnEnable() {
    elapsed = 0;
    Refresh();
}

void FloatingText::LateUpdate() {
    elapsed += platform::Time::deltaTime;
    Refresh();
}

void FloatingText::Refresh() {
    if (floatingText) {
        platform::Color shown = baseColor;
        // Multiplying keeps a translucent colour's own alpha: 0.8 at half fade shows as 0.4.
        shown.a *= FadeAlpha();
        floatingText->color = shown;
    }
    if (auto* camera = platform::Camera::main()) {
        Vector2 world = ShownWorldPoint();
        PlaceOnScreen(camera->WorldToScreenPoint({world.x, world.y, 0}));
    }
}

void FloatingText::PlaceOnScreen(Vector3 screenPoint) {
    auto* rect = GetComponent<platform::RectTransform>();
    if (!rect) return;
    // A copy switched on for the first time has never been laid out, so it cannot convert screen points
    // yet; one layout pass now keeps it from showing a frame at the wrong place.
    if (!rect->canvas() && gameObject()->GetComponentInParent<platform::Canvas>())
        if (auto* ui = platform::UiSystem::Current()) ui->Layout();
    platform::Canvas* canvas = rect->canvas();
    if (!canvas) return;
    // Camera screen points count from the bottom; the interface's pixels count from the top.
    const float height = static_cast<float>(canvas->ScreenSize().height);
    const float width = static_cast<float>(canvas->ScreenSize().width);
    Vector2 at{screenPoint.x, height - screenPoint.y};
    // A number over an enemy at the edge of the view stays whole on the screen, inside its safe area, and
    // one over a tall enemy (a boss near the top of the band) stays below the HUD's top row.
    const platform::ScreenInsets insets = platform::SafeArea::InsetsFor(canvas->ScreenSize());
    const platform::RectF shown = rect->ScreenRect();
    const float halfWidth = shown.width / 2, halfHeight = shown.height / 2;
    const float left = insets.left + halfWidth, right = width - insets.right - halfWidth;
    const float top = std::max(insets.top, keepBelowTop * canvas->Scale()) + halfHeight;
    const float bottom = height - insets.bottom - halfHeight;
    if (left <= right) at.x = std::clamp(at.x, left, right);
    if (top <= bottom) at.y = std::clamp(at.y, top, bottom);
    rect->SetScreenPosition(at);
}

void FloatingText::Describe(platform::FieldVisitor& v) {
    v.Field("floatingText", floatingText);
    v.Field("riseDistance", riseDistance);
    v.Field("riseTime", riseTime);
    v.Field("fadeDelay", fadeDelay);
    v.Field("fadeTime", fadeTime);
    v.Field("keepBelowTop", keepBelowTop);
}
