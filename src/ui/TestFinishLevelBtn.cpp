/*
 * Binds the FinishLevel hook to the game manager's Victory; without a manager the press does
 * nothing.
 */
#include "ui/TestFinishLevelBtn.h"

#include "core/GameManager.h"
#include "platform/resources/ComponentRegistry.h"

REGISTER_COMPONENT(TestFinishLevelBtn);

void TestFinishLevelBtn::Awake() {
    RegisterHook("FinishLevel", &TestFinishLevelBtn::FinishLevel);
}

void TestFinishLevelBtn::FinishLevel() {
    if (auto* game = GameManager::Instance()) game->Victory();
}
