// The effect-zone buttons of the level scene reach their zone by one route: the button component wires
// its own press, so the scene file binds nothing more to it.
#include "LevelScene.h"
#include "platform/ui/Button.h"
#include "world/AffectZoneButton.h"

using namespace hudtest;

namespace {

class ZoneButtonsInLevelTest : public LevelScene {};

TEST_F(ZoneButtonsInLevelTest, EachZoneButtonIsWiredToItsZoneOnce) {
    OpenLevel(1);
    for (const char* name : {"ZoneLighting", "ZoneFrozen", "ZonePoison"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("/Canvas/UI/Controls/") + name;
        auto* button = Get<Button>(path);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(Get<AffectZoneButton>(path), nullptr);
        const auto sceneCalls = std::count_if(button->onCalls.begin(), button->onCalls.end(),
                                              [](const UiCall& call) { return call.method == "OnBtnClick"; });
        EXPECT_EQ(button->onClick.size() + static_cast<std::size_t>(sceneCalls), 1u);
    }
}

} // namespace
