#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>

namespace platform {
class BoxCollider2D;
}

// The level's strike area: rockets come down at random points inside its box.
class RocketManager : public platform::Component {
public:
    static RocketManager* Instance() { return instance.Get(); }

    platform::TemplateRef rocket; // a template with a RocketController
    platform::AudioClipPtr sound; // played when a rocket is called
    platform::Ref<platform::BoxCollider2D> boxCollider;

    // A new rocket at a uniformly drawn point of the box; false when there is no rocket to place.
    bool FireRocket();

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<RocketManager> instance;
};
