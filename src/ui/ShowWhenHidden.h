#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

// Keeps `target` shown exactly while every one of `others` is hidden: full-screen panels (a title card,
// the level map) stand in for the menu under them, so its buttons neither show through nor take presses.
class ShowWhenHidden : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    std::vector<platform::Ref<platform::GameObject>> others;

    void Start() override;
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Apply();
};
