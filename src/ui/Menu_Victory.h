#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Text;
class UiImage;
} // namespace platform

// The victory screen: the stars the win earned (the game stored them with the win), the level's
// takings (coins picked up, kills, playing time), then home, restart and, while a further level exists,
// the next level. After the last level it says the campaign is complete and offers no next level.
class Menu_Victory : public platform::Component {
public:
    platform::Ref<platform::GameObject> Menu;
    platform::Ref<platform::GameObject> Restart;
    platform::Ref<platform::GameObject> Next;
    std::vector<platform::Ref<platform::UiImage>> stars; // left to right
    std::string starOn = "reward_star_on";
    std::string starOff = "reward_star_off";
    platform::Ref<platform::Text> coinsTxt;
    platform::Ref<platform::Text> killsTxt;
    platform::Ref<platform::Text> timeTxt;
    platform::Ref<platform::GameObject> levelTitle;       // shown after any level but the last
    platform::Ref<platform::GameObject> campaignComplete; // shown after the last level instead
    float starInterval = 0.25f;                           // seconds between stars lighting up

    // Whether a level follows the one being played.
    static bool NextLevelExists();
    // Minutes and seconds, as the screen writes a playing time ("1:05").
    static std::string ClockText(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine OpenCo();
    void ShowStars(int lit);
    // The buttons shown stand centred in their row, as far apart as the scene placed them.
    void CentreButtons();

    std::vector<float> buttonSpots; // the scene's x of Menu, Restart and Next, in that order
};
