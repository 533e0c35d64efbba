#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace platform {
class CanvasGroup;
}

// The on-screen controls step aside while the player plays with keys or a controller, and come back at
// the first touch (or mouse press). With `parts` listed only those go (the stick and the buttons that keys
// replace), and everything else stays: the pause button, and the buttons that show a price, a count or a
// cool-down. Without, the whole group on its object goes. Needs a CanvasGroup on its object, the root of
// the controls. They take presses only while the level is being played (GameManager::IsPlaying): under
// the mission panel, before START, they show as not usable, so no button below them can act or charge;
// keys and pads keep the same rule where they are read.
class TouchControls : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> group; // the own group when unset
    std::vector<platform::Ref<platform::GameObject>> parts;

    bool Shown() const { return shown; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // After every update of the frame, so a level that ended in it takes no press in the next.
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void SetShown(bool value);
    static bool DevicePlayed();
    static bool Touched();

    bool shown = true;
};
