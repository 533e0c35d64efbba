/*
 * Declares a scene component reached through Instance(), which other code shows or hides and whose
 * progress it reads through getters. The two flags behind IsWorking and IsFireRocket are private,
 * so only this class changes them, while isShowing is open to every caller.
 */
#pragma once

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneInstance.h"

#include <memory>
#include <string_view>

namespace platform {
class Animator;
class Collider2D;
class GameObject;
} // namespace platform

// The rescue helicopter, the exit of every level: touching it wins the level.
class HellicopterFinishPoint : public platform::Component {
public:
    static HellicopterFinishPoint* Instance() { return instance.Get(); }

    platform::Ref<platform::Animator> helliAnim; // bool "show", trigger "flyaway"
    platform::Ref<platform::GameObject> sign;    // marker over the helicopter until the player boards
    platform::AudioClipPtr soundFX;              // rotor loop
    bool isShowing = false;

    void Show();
    void Hide();

    bool IsWorking() const { return isWorking; }
    bool IsFireRocket() const { return isFireRocket; }
    // The channel may not exist, so a null one reads as volume 0 instead of being dereferenced.
    float RotorVolume() const { return audioSource ? audioSource->Volume() : 0.0f; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void SetContactArea(bool reachable);
    platform::Routine FireRocketCo();
    platform::Routine ProceedFinishLevelCo();

    bool isWorking = false;
    bool isFireRocket = false;
    // Sole owner of the channel: it is destroyed with the component at the latest.
    std::unique_ptr<platform::AudioChannel> audioSource;

    // Being inline, the slot is defined here once and shared by every file that includes the
    // header.
    static inline platform::SceneInstance<HellicopterFinishPoint> instance;
};
