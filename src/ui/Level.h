#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Text;
class UiImage;
} // namespace platform

// One button of the level map. Levels up to one past the highest passed are open; the next one to play
// is marked and its page is the one the map opens on.
class Level : public platform::Component {
public:
    int world = 1;
    int level = 1;
    bool isUnlock = false; // always playable, whatever has been passed
    platform::Ref<platform::Text> numberTxt;
    platform::Ref<platform::GameObject> lockContainer;
    platform::Ref<platform::GameObject> openingContainer;
    platform::Ref<platform::GameObject> passedContainer;
    // The best stars won on this level, along the top edge of a passed level's tile.
    std::string starOn = "reward_star_on";
    std::string starOff = "reward_star_off";

    // Chooses this level and opens the weapon choice; a level without a template stays on the map.
    void Play();

    static std::string TemplatePath(int level) { return "Levels/Level " + std::to_string(level); }
    // The tile's star pictures, left to right; empty until the level is passed.
    const std::vector<platform::Ref<platform::UiImage>>& StarImages() const { return starImages; }

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void ShowStars(bool passed);

    std::vector<platform::Ref<platform::UiImage>> starImages;
};
