#pragma once

#include "core/CoinData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <optional>
#include <string_view>

namespace platform {
class Text;
}

// A coin counter kept in a save file of its own ("data02"), apart from the player's coin balance.
class CoinBarController : public platform::Component {
public:
    static constexpr const char* fileName = "data02";

    platform::Ref<platform::Text> txtCoin;

    int Coin() const { return coinData ? coinData->coin : 0; }
    // Shows the count and writes the file at once.
    void Coin(int value);

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Show();

    std::optional<CoinData> coinData;
};
