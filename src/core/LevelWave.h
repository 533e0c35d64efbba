#pragma once

#include "core/Mission.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <string>
#include <string_view>

// Root of every level template: carries the level's mission.
class LevelWave : public platform::Component {
public:
    // The level object placed last; empty once it is gone.
    static LevelWave* Instance() { return instance.Get(); }

    Mission mission;
    // Shown on the mission panel instead of the objective text when not empty.
    std::string missionInformation;

    Mission CurrentMission() const { return mission; }

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<LevelWave> instance;
};
