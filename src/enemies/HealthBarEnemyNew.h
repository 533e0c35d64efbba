#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string_view>

namespace platform {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace platform

// The small bar that floats over anything with health. It stays hidden until the first change, shows for
// `showTime` seconds after every change, then fades out over `hideSpeed` seconds. A bar that reaches 0
// switches itself off for good.
class HealthBarEnemyNew : public platform::Component {
public:
    // Resource path of the template every owner creates its bar from.
    static constexpr const char* TemplatePath = "HealthBar";

    platform::Ref<platform::GameObject> healthBar; // the fill; its horizontal scale is the health fraction
    float showTime = 1;
    float hideSpeed = 0.5f; // seconds of the fade-out
    platform::Ref<platform::SpriteRenderer> backgroundImage;
    platform::Ref<platform::SpriteRenderer> barImage;
    platform::Color oriBGImage;
    platform::Color oriBarImage;
    platform::Ref<platform::GameObject> target;
    platform::Vector3 offset;

    // Creates a bar from the template at `offset`, unrotated, bound to `owner`; null when the template
    // cannot be loaded.
    static HealthBarEnemyNew* CreateFor(platform::GameObject* owner, platform::Vector3 offset);

    void Init(platform::GameObject* owner, platform::Vector3 offset);
    void UpdateValue(float fraction);
    void HideBar();
    // Owners keep their bar readable when they turn: the bar's horizontal scale takes the sign of the
    // owner's, its depth scale is 0.
    void MirrorWith(const platform::Transform& owner);

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Prepare();
    void SetFill(float fraction);

    bool prepared = false;
};
