#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <string_view>

// Places the template of the level being played into the level scene when the scene is built.
class LevelManager : public platform::Component {
public:
    static LevelManager* Instance() { return instance.Get(); }

    // Level placed when the scene was opened on its own (while working on one level).
    int testLevelMap = 1;

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<LevelManager> instance;
};
