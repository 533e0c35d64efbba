// The gun roster as shipped: every gun template is complete, the two slots are filled, each is sold in
// the shop, offered in the weapon choice and carried by the level's armoury.

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/resources/Instantiate.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "ui/ChooseItemUI.h"
#include "ui/HomeSceneFixture.h"
#include "ui/ShopCharacterUpgrade.h"
#include "ui/WeaponChooser.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace menutest;

namespace {

// Gives each template as the path Resources::Load takes, without the ".json" ending: a file
// rifle.json would become "Prefabs/Guns/rifle". Reading the folder means a newly added gun is
// tested without editing a list here.
std::vector<std::string> GunTemplateNames() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(LASTEVAC_SOURCE_RESOURCES "/Prefabs/Guns"))
        if (entry.path().extension() == ".json")
            names.push_back("Prefabs/Guns/" + entry.path().stem().string());
    // The order of directory iteration is unspecified, so the names are sorted to make and report
    // the guns in the same order on every run.
    std::sort(names.begin(), names.end());
    return names;
}

// Hidden panels included: the shop and the weapon choice are closed until the player opens them.
template <class T> std::vector<T*> InScene() {
    // The dynamic_cast also finds classes derived from T, and an object carrying two matching
    // components is listed twice. Objects waiting to be destroyed are skipped, so they cannot
    // count as duplicates.
    std::vector<T*> found;
    for (auto* object : Engine::Current()->AllObjects()) {
        if (!object || object->destroyPending()) continue;
        for (auto& component : object->Components())
            if (auto* t = dynamic_cast<T*>(component.get())) found.push_back(t);
    }
    return found;
}

class GunRosterTest : public HomeScene {
protected:
    // One copy of every gun template, made in the current scene.
    std::vector<GunTypeID*> Roster() {
        // A template that fails to load or has no GunTypeID is reported and left out while the
        // rest go on, so the list holds no null and callers may dereference every entry.
        std::vector<GunTypeID*> guns;
        for (const auto& name : GunTemplateNames()) {
            auto gunTemplate = Resources::Load(name);
            GameObject* copy = gunTemplate ? Instantiate(*gunTemplate) : nullptr;
            GunTypeID* gun = copy ? copy->GetComponent<GunTypeID>() : nullptr;
            if (!gun)
                ADD_FAILURE() << name << " is not a gun";
            else
                guns.push_back(gun);
        }
        return guns;
    }
};

TEST_F(GunRosterTest, EveryGunIsCompleteAndItsUpgradesPayOff) {
    ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
    // Capturing has to start before Roster(), because the messages of interest are those logged
    // while the templates are loaded and instantiated. Anything above or below Info counts as a
    // failure.
    LogCapture capture;
    const auto guns = Roster();
    for (const auto& entry : capture.Entries())
        if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;

    std::set<std::string> ids;
    for (const GunTypeID* gun : guns) {
        SCOPED_TRACE(gun->gunID);
        // insert() returns false in second when the id was already there, which is how a duplicate
        // shows up.
        EXPECT_TRUE(ids.insert(gun->gunID).second) << "a gun id is a save key and must be unique";
        EXPECT_NE(services->Sprites().Find(gun->icon), nullptr) << "icon " << gun->icon;
        EXPECT_TRUE(AnimationLibrary::LoadController(gun->animationOverride)) << gun->animationOverride;
        EXPECT_TRUE(gun->soundFire && gun->shellSound && gun->reloadSound);
        for (const std::string& fx : {gun->shellFX, gun->muzzleFX, gun->muzzleTracerFX})
            EXPECT_TRUE(Resources::Load(fx)) << fx;
        EXPECT_GT(gun->maxBullet, 0);
        EXPECT_GT(gun->rate, 0);

        const auto& steps = gun->UpgradeSteps;
        EXPECT_GE(steps.size(), 3u);
        EXPECT_LE(steps.size(), 6u);
        // Has to be an ASSERT: steps[0] below would read past the end of an empty list.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[0].price, 0) << "the base level is never charged";
        for (size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GT(steps[i].damage, steps[i - 1].damage) << "step " << i;
            EXPECT_GT(steps[i].price, 0) << "step " << i;
            // Step 1 is left out because its price only needs to beat the free base level, checked
            // above. From step 2 on a price may repeat but not drop: 0, 100, 100 passes and 0,
            // 200, 100 fails.
            if (i > 1) {
                EXPECT_GE(steps[i].price, steps[i - 1].price) << "step " << i;
            }
        }
        if (!gun->unlockDefault) {
            EXPECT_GT(gun->unlockPrice, 0);
        }
    }

    // Players' progress is stored under the ids of the first guns; those ids stay.
    for (const char* kept : {"rifle", "shotgun", "pistol", "smg"}) EXPECT_TRUE(ids.count(kept)) << kept;
    // Reading a slot with no guns through operator[] yields 0 or an empty list, so an empty slot
    // fails the checks below instead of crashing them.
    std::map<GUNTYPE, int> perSlot;
    std::map<GUNTYPE, std::vector<std::string>> owned;
    for (const GunTypeID* gun : guns) {
        ++perSlot[gun->gunType];
        if (gun->unlockDefault) owned[gun->gunType].push_back(gun->gunID);
    }
    EXPECT_GE(perSlot[GUNTYPE::typeA], 4);
    EXPECT_GE(perSlot[GUNTYPE::typeB], 3);
    // Comparing whole lists demands exactly one gun owned from the start in the slot; a second
    // default gun fails just as a missing one does.
    EXPECT_EQ(owned[GUNTYPE::typeA], std::vector<std::string>{"rifle"});
    EXPECT_EQ(owned[GUNTYPE::typeB], std::vector<std::string>{"pistol"});
}

// A gun that exists only as a template cannot be bought, chosen or carried: each one is wired into the
// home scene's shop and weapon choice and into the level's armoury.
TEST_F(GunRosterTest, EveryGunIsSoldChosenAndCarried) {
    const auto templates = GunTemplateNames();
    ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
    Frames(1);

    std::map<std::string, GunTypeID*> armoury;
    // Keyed by id, so two scene guns with the same id collapse into one entry and the size then
    // falls short of the template count.
    for (auto* gun : InScene<GunTypeID>()) armoury[gun->gunID] = gun;
    EXPECT_EQ(armoury.size(), templates.size()) << "one armoury gun per template";

    // Multisets keep repeats, so count() can tell a gun wired in twice from one wired in once.
    std::multiset<std::string> sold, offered;
    for (auto* entry : InScene<ShopCharacterUpgrade>())
        if (entry->gunID) sold.insert(entry->gunID->gunID);
    for (auto* button : InScene<ChooseItemUI>())
        if (button->gunID) offered.insert(button->gunID->gunID);
    // at(0) throws when the scene has no chooser, which fails the test instead of reading past the
    // end.
    auto* chooser = InScene<WeaponChooser>().at(0);
    for (const auto& [id, gun] : armoury) {
        SCOPED_TRACE(id);
        EXPECT_EQ(sold.count(id), 1u) << "one shop entry";
        EXPECT_EQ(offered.count(id), 1u) << "one weapon-choice button";
        // Whatever is not typeA is looked for in the second list, so a gun put in the wrong slot's
        // list is counted 0 times.
        const auto& slotList = gun->gunType == GUNTYPE::typeA ? chooser->listGunA : chooser->listGunB;
        // Compares object identity, not ids: the list must refer to the very gun found in the
        // scene.
        EXPECT_EQ(
            std::count_if(slotList.begin(), slotList.end(), [&](auto& ref) { return ref.Get() == gun; }), 1)
            << "listed once under its own slot";
    }

    // From here on only the ids in armoury are used. Its pointers belong to the scene being left
    // and must not be followed after the switch.
    ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
    auto* level = GunManager::Instance();
    ASSERT_NE(level, nullptr);
    std::multiset<std::string> carried;
    for (auto& ref : level->listGun)
        if (ref) carried.insert(ref->gunID);
    for (const auto& [id, gun] : armoury) EXPECT_EQ(carried.count(id), 1u) << id << " in the level's armoury";
}

} // namespace
