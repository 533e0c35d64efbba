#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class CanvasGroup;
}

// The on-screen controls step aside while the player plays with keys or a controller, and come back at
// the first touch (or mouse press). Needs a CanvasGroup on its object, the root of the controls.
class TouchControls : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> group; // the own group when unset

    bool Shown() const { return shown; }

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void SetShown(bool value);
    static bool DevicePlayed();
    static bool Touched();

    bool shown = true;
};
