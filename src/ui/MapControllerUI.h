#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace platform {
class Button;
class RectTransform;
} // namespace platform

// The paged level map: a strip of `howManyBlocks` pages side by side, `step` units apart, slid behind a
// black fade to show one page at a time.
class MapControllerUI : public platform::Component {
public:
    platform::Ref<platform::RectTransform> BlockLevel;
    int howManyBlocks = 3;
    float step = 720;
    platform::AudioClipPtr music;
    platform::Ref<platform::Button> nextBtn;
    platform::Ref<platform::Button> preBtn;

    void Next();
    void Pre();
    // Shows the page of `world` (1-based) at once, as the button of the next level to play asks.
    void SetCurrentWorld(int world);
    void SetMapPosition();
    void UnlockAllLevels();

    float NewPosX() const { return newPosX; }
    int CurrentPos() const { return currentPos; }
    bool AllowPressButton() const { return allowPressButton; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    float Clamp(float x) const;
    float LastPageX() const;
    platform::Routine NextCo();
    platform::Routine PreCo();
    platform::Routine TurnCo(float target, int pageChange);

    float newPosX = 0;
    int currentPos = 0;
    bool allowPressButton = true;
};
