#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Vector.h"
#include "platform/resources/TemplateRef.h"
#include "presentation/FloatingTextParameter.h"

#include <string>
#include <string_view>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// Shows rising damage numbers and messages over points of the world, with copies of its floating text
// template taken from the pool (so the template must be in the level's preload list).
class FloatingTextManager : public platform::Component {
public:
    static FloatingTextManager* Instance() { return instance.Get(); }

    platform::TemplateRef FloatingText; // pooled template of one floating text
    // The in-level interface root the texts are shown under; the first root canvas when unset.
    platform::Ref<platform::GameObject> textRoot;

    // textSize is accepted for callers' sake; the template decides the size.
    void ShowText(const std::string& message, platform::Vector2 ownerPosition,
                  platform::Vector2 localTextOffset, platform::Color textColor, int textSize);
    void ShowText(const FloatingTextParameter& para, platform::Vector2 ownerPosition);

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Transform* TextRoot() const;

    static inline platform::SceneInstance<FloatingTextManager> instance;
};
