#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <functional>
#include <string_view>

// Places the template of the level being played into the level scene when the scene is built.
class LevelManager : public platform::Component {
public:
    static LevelManager* Instance() { return instance.Get(); }

    // True when the game was started through the logo scene (the run-long game mode exists); unset
    // means a level scene opened on its own.
    static inline std::function<bool()> launchedThroughLogo;

    // Level placed when the scene was opened on its own (while working on one level).
    int testLevelMap = 1;

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<LevelManager> instance;
};
