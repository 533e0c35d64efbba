#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>

// A shower of coins where it appears (a boss's death drop): count pooled coins, each worth a whole
// number in [coinGiveMin, coinGiveMax), scattered within spread of its place; then it switches itself off.
class CoinBurst : public platform::Component {
public:
    platform::TemplateRef coinObj; // pooled
    int count = 6;
    int coinGiveMin = 10;
    int coinGiveMax = 16;
    platform::Vector2 spread{1.5f, 0.4f};

    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
