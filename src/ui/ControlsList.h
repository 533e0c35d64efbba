#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/InputCodes.h"

#include <string_view>

namespace platform {
class Text;
}

// The list of controls on a panel (the pause screen): one line per action in `labels`, its keys in
// `keys` and its controller buttons in `pad`. While the player uses keys only the keys show, with a
// controller only its buttons, and both with touch (a desktop player with a mouse has a keyboard at hand).
class ControlsList : public platform::Component {
public:
    platform::Ref<platform::Text> labels;
    platform::Ref<platform::Text> keys;
    platform::Ref<platform::Text> pad;

    void OnEnable() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Refresh();

    platform::InputDevice shownFor = platform::InputDevice::Touch;
};
