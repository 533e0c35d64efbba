#pragma once

#include "platform/core/Component.h"

#include <string_view>

// A test control that wins the level at once.
class TestFinishLevelBtn : public platform::Component {
public:
    void FinishLevel();

    void Awake() override;
    std::string_view TypeName() const override;
};
