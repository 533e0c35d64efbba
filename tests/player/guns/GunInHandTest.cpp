// The gun in the soldier's hands is the gun in hand: its own picture on the rig, the fire point at that
// picture's muzzle, and a second pistol in the back hand for the pair.

#include "player/GunInHand.h"

#include "core/GameManager.h"
#include "platform/anim/RigPart.h"
#include "platform/render/art/SpriteLibrary.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"
#include "player/PlayerSpineHelper.h"
#include "ui/HomeSceneFixture.h"

#include <cmath>
#include <set>
#include <utility>

using namespace menutest;

namespace {

// Paths from the player's transform down to the two gun parts of the rig. Renaming or moving a
// part on the way makes PartOf return null and the tests stop at their first assertions.
constexpr const char* FrontHand = "Image/Torso/ArmFront/Gun";
constexpr const char* BackHand = "Image/Torso/ArmBack/GunBack";

class GunInHandTest : public HomeScene {
protected:
    // Uses EXPECT because ASSERT is not allowed in a function that returns a value. Without a game
    // manager it returns null, which callers must check before going on.
    PlayerController* OpenLevel() {
        EXPECT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Frames(1);
        auto* level = GameManager::Instance();
        return level ? level->Player.Get() : nullptr;
    }
    static GameObject* PartOf(PlayerController* player, const char* path) {
        Transform* found = player->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    static Vector2 World(GameObject* part, Vector2 local) {
        return part->transform()->TransformPoint(Vector3{local.x, local.y, 0}).XY();
    }

    // The muzzle sits where the drawn barrel ends: paint just behind it on the bore line, none ahead.
    void ExpectAtMuzzleOf(const std::string& spriteName, Vector2 muzzle) {
        SCOPED_TRACE(spriteName);
        const Sprite* sprite = services->Sprites().Find(spriteName);
        ASSERT_NE(sprite, nullptr);
        const Image& image = sprite->image;
        const Vector2 size = sprite->PixelSize();
        // The muzzle is given in world units from the pivot, so it is scaled to pixels and added
        // to the pivot's own pixel. With a pivot at 0.25 of a 100 pixel wide picture and a muzzle
        // 0.5 units ahead at 100 pixels per unit, that is 25 + 50 = 75.
        const int x =
            static_cast<int>(std::lround(sprite->pivot.x * size.x + muzzle.x * sprite->pixelsPerUnit));
        // Image rows are counted down from the top while the muzzle's y points up, hence the
        // subtraction from the height.
        const int row = static_cast<int>(
            std::lround(size.y - (sprite->pivot.y * size.y + muzzle.y * sprite->pixelsPerUnit)));
        // x may equal the width, as a barrel can end right at the picture's edge. It must be at
        // least 2 because the next check reads the pixel two to the left.
        ASSERT_TRUE(x >= 2 && x <= image.Width() && row >= 0 && row < image.Height()) << x << ", " << row;
        EXPECT_GT(image.At(x - 2, row).a, 128) << "no barrel behind the muzzle";
        // The two pixels left out on either side allow for rounding and a soft edge. If the muzzle
        // is at the picture's edge, the scan starts beyond the width, which is why the check is
        // "at least" and not "equal".
        int ahead = x + 2;
        while (ahead < image.Width() && image.At(ahead, row).a == 0) ++ahead;
        EXPECT_GE(ahead, image.Width()) << "gun drawn past the muzzle at x " << ahead;
    }
};

TEST_F(GunInHandTest, EveryGunShowsItsOwnPictureAndFiresFromItsMuzzle) {
    PlayerController* player = OpenLevel();
    auto* armoury = GunManager::Instance();
    ASSERT_TRUE(player && armoury);
    auto* spine = player->GetComponent<PlayerSpineHelper>();
    GameObject* front = PartOf(player, FrontHand);
    GameObject* back = PartOf(player, BackHand);
    ASSERT_TRUE(spine && front && back);

    // Empty slots in the armoury are skipped, so each entry here can be used without a null check.
    std::vector<GunTypeID*> order;
    for (auto& ref : armoury->listGun)
        if (ref) order.push_back(ref.Get());
    ASSERT_FALSE(order.empty());
    // Back to the first gun last, so a pair taken before it must have been put away.
    order.push_back(order.front());

    std::set<std::pair<std::string, std::string>> looks;
    for (GunTypeID* gun : order) {
        SCOPED_TRACE(gun->gunID);
        armoury->SetNewGunDuringGameplay(gun);
        // The frame lets the rig take over the new gun before its parts are read.
        Frames(1);
        ASSERT_EQ(player->gunTypeID.Get(), gun);
        const auto* look = gun->GetComponent<GunInHand>();
        ASSERT_NE(look, nullptr);
        looks.insert({look->sprite, look->secondSprite});

        EXPECT_EQ(front->GetComponent<RigPart>()->sprite, look->sprite);
        ExpectAtMuzzleOf(look->sprite, look->muzzle);
        // The expected fire point is worked out from the gun part's current transform, so it
        // follows whatever pose the arm is in.
        const Vector2 muzzle = World(front, look->muzzle);
        EXPECT_NEAR(spine->GetFireWorldPoint().x, muzzle.x, 1e-4f);
        EXPECT_NEAR(spine->GetFireWorldPoint().y, muzzle.y, 1e-4f);
        const Vector2 flash = front->transform()->Find("MuzzleFlash")->localPosition().XY();
        EXPECT_EQ(flash, look->muzzle);

        // An empty second sprite marks a gun held alone, and the back hand must then be hidden.
        const bool pair = !look->secondSprite.empty();
        EXPECT_EQ(back->activeInHierarchy(), pair);
        if (pair) {
            EXPECT_EQ(back->GetComponent<RigPart>()->sprite, look->secondSprite);
            ExpectAtMuzzleOf(look->secondSprite, look->secondMuzzle);
            EXPECT_EQ(back->transform()->Find("MuzzleFlash")->localPosition().XY(), look->secondMuzzle);
        }
        // A dual gun's second volley leaves from the other hand only when a pair is held.
        const Vector2 second = pair ? World(back, look->secondMuzzle) : muzzle;
        EXPECT_NEAR(spine->GetSecondFireWorldPoint().x, second.x, 1e-4f);
        EXPECT_NEAR(spine->GetSecondFireWorldPoint().y, second.y, 1e-4f);
    }
    // The first gun is in the list twice but adds its look only once. With 6 guns the list has 7
    // entries and there must be 6 different looks.
    EXPECT_EQ(looks.size(), order.size() - 1) << "two guns look alike in hand";
}

TEST_F(GunInHandTest, TheSecondPistolGoesAwayWithTheBladeAndComesBackWithThePair) {
    PlayerController* player = OpenLevel();
    auto* armoury = GunManager::Instance();
    ASSERT_TRUE(player && armoury);
    GunTypeID* pair = nullptr;
    // Takes the last gun marked as a dual shot; the assertion below stops the test if there is
    // none.
    for (auto& ref : armoury->listGun)
        if (ref && ref->dualShot) pair = ref.Get();
    ASSERT_NE(pair, nullptr);
    GameObject* back = PartOf(player, BackHand);
    ASSERT_NE(back, nullptr);

    armoury->SetNewGunDuringGameplay(pair);
    Frames(1);
    // The pistol must be seen here first, or its absence with the blade would prove nothing.
    EXPECT_TRUE(back->activeInHierarchy());
    player->SetMelee();
    Frames(1);
    EXPECT_FALSE(back->activeInHierarchy());
    // The same pair is taken up again, so the back hand has to be restored and not just hidden for
    // good by the blade.
    player->SetGun(pair);
    Frames(1);
    EXPECT_TRUE(back->activeInHierarchy());
}

} // namespace
