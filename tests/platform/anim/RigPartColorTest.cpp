#include "AnimTestSupport.h"
#include "platform/anim/AnimationChannels.h"
#include "platform/anim/RigPart.h"
#include "platform/core/GameObject.h"

using namespace platform;
using platform::animtest::AnimatorTest;

namespace {

class Marker : public Component {};

} // namespace

// The part keeps its channels look-up between frames; every way the object's components can change
// must still be seen.
TEST_F(AnimatorTest, RigPartColourFollowsChannelsAddedAndRemovedLater) {
    auto* object = GameObject::Create("Arm");
    auto* part = object->AddComponent<RigPart>();
    part->color = Color(1, 1, 1, 0.75f);
    auto* marker = object->AddComponent<Marker>();
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.75f) << "no channels: the part's own colour";

    // Same component count as before (one gone, one added): the new channels are still found.
    GameObject::Destroy(marker);
    Frames(1);
    auto* first = object->AddComponent<AnimationChannels>();
    first->Set("color.a", 0.5f);
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.5f);

    auto* second = object->AddComponent<AnimationChannels>();
    second->Set("color.a", 0.25f);
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.5f) << "the first channels component speaks";
    GameObject::Destroy(first);
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.25f) << "one waiting to be destroyed no longer counts";
    Frames(1);
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.25f);

    GameObject::Destroy(second);
    Frames(1);
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.75f) << "all channels gone: back to the part's own colour";
    object->AddComponent<Marker>();
    EXPECT_FLOAT_EQ(part->AnimatedColor().a, 0.75f);
    AnimationChannels::Of(object)->Set("color.r", 0.0f);
    EXPECT_FLOAT_EQ(part->AnimatedColor().r, 0.0f) << "channels added behind another component";
}
