#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <string_view>

namespace platform {
class CanvasGroup;
class UiImage;
} // namespace platform

// A full-screen overlay that fades to a colour and back, to hide a jump of the screen behind it
// (a page turn of the level map, a panel opening). Needs a CanvasGroup and an image on its object.
class BlackScreenUI : public platform::Component {
public:
    static BlackScreenUI* Instance() { return instance.Get(); }

    platform::Ref<platform::CanvasGroup> canvas;
    platform::Ref<platform::UiImage> image;

    // From clear to `_color` over `timer` seconds.
    void Show(float timer, platform::Color _color);
    void Show(float timer);
    // From opaque to clear over `timer` seconds.
    void Hide(float timer);

    void Awake() override;
    void Start() override;
    std::string_view TypeName() const override;

private:
    void FindParts();
    void FadeTo(float timer, float alpha);

    static inline platform::SceneInstance<BlackScreenUI> instance;
};
