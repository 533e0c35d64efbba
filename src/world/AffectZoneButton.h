#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/AffectZoneType.h"

#include <string_view>

namespace platform {
class Button;
class CanvasGroup;
class Text;
class UiImage;
} // namespace platform

// An on-screen effect button. Pressing it shows the level's zones for the player to pick one; it then
// cools down, with a filling dial and the whole seconds left. No effect button can be pressed while a
// zone works or the zones are shown.
class AffectZoneButton : public platform::Component {
public:
    AffectZoneType affectType = AffectZoneType::Lighting;
    platform::Ref<platform::Button> ownBtn; // looked up at start
    float delayOnStart = 2;
    float coolDown = 3;
    float coolDownCounter = 0;
    platform::Ref<platform::UiImage> image; // the dial; looked up at start when unset
    platform::Ref<platform::Text> timerTxt;
    bool allowWork = true; // the cool-down is over
    bool allowCounting = false;
    bool canUse = true;
    platform::Ref<platform::CanvasGroup> canvasGroup; // looked up at start when unset

    void OnBtnClick();
    void ActiveLighting();
    void ActiveFrozen();
    void ActivePoison();
    void StartCountingDown();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

    // The name of the bound device button of an effect ("ZoneLightning").
    static std::string_view DeviceButton(AffectZoneType type);

private:
    void Activate(AffectZoneType type);
    void ReadDevice();
};
