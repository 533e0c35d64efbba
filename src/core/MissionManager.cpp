#include "core/MissionManager.h"

#include "core/GameManager.h"
#include "core/LevelWave.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "world/HellicopterFinishPoint.h"

#include <sstream>
#include <string>

REGISTER_COMPONENT(MissionManager);

namespace {

// Whole seconds read as "180", fractions as "2.5".
std::string PlainNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Without a GameManager this is false, so the countdown holds instead of running on.
bool Playing() {
    auto* level = GameManager::Instance();
    return level && level->State == GameState::Playing;
}

} // namespace

// Reads the level in Start because LevelManager places it during Awake.
void MissionManager::Start() {
    LevelWave* level = LevelWave::Instance();
    if (!level) return; // no level content: nothing to tell and nothing to count
    currentMission = level->mission;
    if (currentMission.showHelicopter == SHOW_HELICOPTER::OnStart) {
        if (TimerObj) TimerObj->SetActive(false);
    } else {
        StartCoroutine(TimerCo(currentMission.timer));
    }
    const std::string objective = MissionObjectiveText(currentMission.missionType);
    if (missionTxt) missionTxt->text = objective;
    if (missionInformation)
        missionInformation->text = level->missionInformation.empty() ? objective : level->missionInformation;
}

// The countdown is on screen for as long as it runs (its holder may be saved switched off in the scene),
// and goes once the helicopter it was counting down to is there.
platform::Routine MissionManager::TimerCo(float timer) {
    if (auto* helicopter = HellicopterFinishPoint::Instance()) helicopter->Hide();
    if (TimerObj) TimerObj->SetActive(true);
    for (;;) {
        if (timerTxt) timerTxt->text = PlainNumber(timer);
        if (timer <= 0) {
            if (auto* helicopter = HellicopterFinishPoint::Instance()) helicopter->Show();
            if (TimerObj) TimerObj->SetActive(false);
            co_return;
        }
        while (!Playing()) co_await platform::NextFrame();
        co_await platform::WaitSeconds(1.0f);
        timer -= 1;
    }
}

void MissionManager::Describe(platform::FieldVisitor& v) {
    v.Field("missionTxt", missionTxt);
    v.Field("missionInformation", missionInformation);
    v.Field("timerTxt", timerTxt);
    v.Field("TimerObj", TimerObj);
}
