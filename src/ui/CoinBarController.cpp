/*
 * Loads a saved coin count into a text label on waking, and on each change updates the label
 * before writing the file.
 */
#include "ui/CoinBarController.h"

#include "core/SaveDataUtil.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"

#include <string>

REGISTER_COMPONENT(CoinBarController);

void CoinBarController::Awake() {
    // Falls back to a text on this object, adding one if needed.
    if (!txtCoin) {
        auto* label = GetComponent<platform::Text>();
        txtCoin.Reset(label ? label : gameObject()->AddComponent<platform::Text>());
    }
    coinData = SaveDataUtil::LoadData<CoinData>(fileName, true);
    // With nothing loaded, Coin(0) creates the record, shows "0" and saves it.
    if (coinData)
        Show();
    else
        Coin(0);
}

void CoinBarController::Coin(int value) {
    if (!coinData) coinData.emplace();
    coinData->coin = value;
    Show();
    SaveDataUtil::SaveData(fileName, *coinData, true);
}

void CoinBarController::Show() {
    if (auto* label = txtCoin.Get()) label->text = std::to_string(Coin());
}

void CoinBarController::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("txtCoin", txtCoin);
}
