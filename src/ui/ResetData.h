#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

class SoundManager;

// Test buttons that take progress back: to no level passed, or to a fresh install.
class ResetData : public platform::Component {
public:
    // Back to no level passed, coins and weapons kept.
    void Reset();
    // Clears the whole store and loads the current scene again.
    void ResetGame();

    void Awake() override;
    void Start() override;
    std::string_view TypeName() const override;

private:
    platform::Ref<SoundManager> soundManager;
};
