#pragma once

#include "util/BehaviourController.h"

#include <string_view>

// The bobbing hint arrow of the menus: swings for ever between local x = 316 and -316 with the
// controller's duration and easing.
class ArrowController : public Korvel::Base::BehaviourController {
public:
    static constexpr float SwingX = 316;

    void MoveArraw(float x);
    void StopMove() {}

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
