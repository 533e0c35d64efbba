#pragma once

#include "core/IListener.h"
#include "platform/core/Component.h"
#include "platform/resources/EnumNames.h"

#include <string_view>

// A constant spinner about the axis that points out of the screen, by a fixed angle each frame (not per
// second, so it spins faster at higher frame rates, as the art was tuned). Stops and resumes with the
// level's stop-moving events, and holds still while the game's clock is stopped (pause).
class RotateAround : public platform::Component, public IListener {
public:
    enum class Type { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;
    float speed = 0.5f; // degrees per frame
    bool isStop = false;

    void Update() override;
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};

ENUM_NAMES(RotateAround::Type, Clk, CClk)
