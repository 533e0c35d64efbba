#pragma once

#include "core/WeaponEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneInstance.h"
#include "player/IBoostState.h"
#include "player/NumberArrow.h"

#include <string_view>

namespace platform {
class Animator;
class Button;
class Text;
} // namespace platform

// The boost panel: spends a bought item to start a timed double-volley, poison or freeze boost, which the
// player's gun reads through IBoostState. Poison and freeze exclude each other; the double volley runs
// alongside either. Timers count game time. The toggle opens the panel (its three buttons show) and
// closes it; it closes by itself boostItemautoHide seconds after the last action.
class BoostItemUI : public platform::Component, public IBoostState {
public:
    static BoostItemUI* Instance() { return instance.Get(); }

    WEAPON_EFFECT currentEffect = WEAPON_EFFECT::NONE;
    NumberArrow currentNumberOfArrows = NumberArrow::Single;
    // In these fields DA belongs to the double volley, PA to poison and FA to freeze.
    platform::Ref<platform::Text> DA_remainTxt, PA_remainTxt, FA_remainTxt;
    platform::Ref<platform::Button> DA_Button, PA_Button, FA_Button;
    platform::Ref<platform::GameObject> DA_Icon, PA_Icon, FA_Icon;
    platform::Ref<platform::Text> DA_timerTxt, PA_timerTxt, FA_timerTxt;
    // Length of each boost in whole seconds.
    int DA_Time = 25, PA_Time = 30, FA_Time = 30;
    // Seconds left, lowered each frame by EffectTimerCo; a finished boost leaves zero or slightly
    // less.
    float DA_TimeCounter = 0, PA_TimeCounter = 0, FA_TimeCounter = 0;
    platform::Ref<platform::Animator> boostItemAnim;
    platform::Ref<platform::Animator> boostButtonAnim;
    // Seconds the panel stays open, counted from its opening or from the last boost used.
    float boostItemautoHide = 3;
    platform::Ref<platform::GameObject> activeIcons;

    void BoostItem();
    void ActiveDoubleArror();
    void ActivePoisonArrow();
    void ActiveFrezzeArrow();
    void HideBoostPanel();
    void RunTimerAutoHideBoostPanel();

    bool IsPanelOpen() const { return panelOpen; }

    NumberArrow NumberOfArrows() const override { return currentNumberOfArrows; }
    WEAPON_EFFECT Effect() const override { return currentEffect; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void RefreshEffectButtons();
    void ShowItems(bool shown);
    platform::Routine DoubleArrowTimerCo();
    platform::Routine PoisonArrowTimerCo();
    platform::Routine FrezzeArrowTimerCo();
    platform::Routine EffectTimerCo(platform::Ref<platform::GameObject> icon, float& counter, int duration,
                                    platform::Ref<platform::Text> timerTxt);
    platform::Routine BoostItemHideCo();

    static inline platform::SceneInstance<BoostItemUI> instance;
    platform::RoutineId DoubleArrowTimerCoDo{};
    platform::RoutineId BoostItemHideCoDo{};
    bool hideTimerRunning = false;
    bool panelOpen = false;
};
