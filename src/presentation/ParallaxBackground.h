#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "presentation/BgTexture.h"

#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

// Gives a backdrop depth: each layer's texture slides at its own rate as the followed point (the main camera
// unless set) travels sideways. Put the backdrop on the camera with FollowCamera so the quads stay in view.
class ParallaxBackground : public platform::Component {
public:
    std::vector<BgTexture> Backgrounds;
    platform::Ref<platform::GameObject> target;
    float startPosX = 0;

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
