#pragma once

#include "core/Mission.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace platform {
class GameObject;
class Text;
} // namespace platform

// The mission's texts on the in-level interface, and the countdown that brings the helicopter on
// timed levels.
class MissionManager : public platform::Component {
public:
    platform::Ref<platform::Text> missionTxt;         // objective line during play
    platform::Ref<platform::Text> missionInformation; // mission panel before the start
    platform::Ref<platform::Text> timerTxt;
    platform::Ref<platform::GameObject> TimerObj;

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine TimerCo(float timer);

    Mission currentMission;
};
