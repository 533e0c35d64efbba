#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string_view>

// The victory screen: stores the level's stars every time it opens, then offers home, restart and, when
// there is a level object to go on from, the next level.
class Menu_Victory : public platform::Component {
public:
    platform::Ref<platform::GameObject> Menu;
    platform::Ref<platform::GameObject> Restart;
    platform::Ref<platform::GameObject> Next;

    void Awake() override;
    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine OpenCo();
};
