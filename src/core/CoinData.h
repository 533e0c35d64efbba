#pragma once

#include "platform/storage/BinaryFormatter.h"

#include <optional>
#include <string>

// The coin bar's save record.
struct CoinData {
    int coin = 0;

    platform::SerializedClass ToSerialized() const;
    // Refuses any other class or member layout, with the reason in `error`.
    static std::optional<CoinData> FromSerialized(const platform::SerializedClass& object,
                                                  std::string& error);
};
