/*
 * Checks buying and choosing weapons and boosts in the home scene, by pressing its buttons or
 * calling the entries directly. The state under test is shared: GlobalValue holds the coins, picks
 * and item counts, the guns under /Armoury hold their own steps and unlocks, and the audio service
 * keeps a list of the sounds played. A test sets the balance, acts, then compares that state with
 * what the entry on screen shows. Changes to a gun or to the progress come before the screen that
 * shows them is opened, and a test that loads the scene again looks its objects up again.
 */
#include "HomeSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/GunTypeID.h"
#include "services/MaxAdsManager.h"
#include "ui/ChooseItemUI.h"
#include "ui/CoinBarController.h"
#include "ui/PriceLook.h"
#include "ui/ShopCharacterUpgrade.h"
#include "ui/ShopItemReward.h"
#include "ui/WeaponChooser.h"

#include <algorithm>
#include <optional>

using namespace menutest;

namespace {

// Loads the scene for each test and finds the two sides of a purchase: the gun that holds the data
// and the shop entry that shows and sells it.
class ShopTest : public HomeScene {
protected:
    // The base set-up has to come first, since the scene switch uses the engine it prepares. The
    // single frame lets the loaded scene run once before a test touches it.
    void SetUp() override {
        HomeScene::SetUp();
        ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
        Frames(1);
    }
    void OpenShop() {
        MainMenuHomeScene::Instance()->OpenMenuScene();
        MainMenuHomeScene::Instance()->OpenShop(true);
        Frames(2);
    }
    // Returns the gun's component in the loaded scene, so the pointer is good only until the next
    // SwitchNow; the tests that switch in a loop call this again on each pass.
    static GunTypeID* Gun(const std::string& name) { return Get<GunTypeID>("/Armoury/" + name); }
    static ShopCharacterUpgrade* WeaponEntry(const std::string& name) {
        return Get<ShopCharacterUpgrade>("/Canvas/Shop/Window/Pages/Weapons/" + name);
    }
    static ShopItemReward* BoostEntry(const std::string& name) {
        return Get<ShopItemReward>("/Canvas/Shop/Window/Pages/Boosts/" + name);
    }
    // Gives one flag per upgrade dot, true where the dot has the entry's "on" picture. A gun with
    // four steps, none bought yet, gives {true, false, false, false}, because the step it starts
    // with counts as lit.
    static std::vector<bool> Dots(const ShopCharacterUpgrade& entry) {
        std::vector<bool> on;
        for (auto& dot : entry.UpgradeDots()) on.push_back(dot->sprite == entry.dotImageOn);
        return on;
    }
    // Counts the one-shots with exactly this clip name since the calls were last cleared. The
    // count therefore adds up over a whole test and does not start again with each action.
    int Sounds(const std::string& clip) {
        auto& calls = services->Audio().Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const AudioCall& call) {
            return call.kind == AudioCallKind::OneShot && call.clip == clip;
        }));
    }
};

TEST_F(ShopTest, AWeaponOfOneStepIsAtItsMaximumAndNeverCharges) {
    // A price of 0 and a damage of 30. The only step is the one the gun starts with, so there is
    // no next step to sell.
    Gun("Rifle")->UpgradeSteps = {{0, 30}};
    OpenShop();
    auto* entry = WeaponEntry("Rifle");
    EXPECT_TRUE(entry->IsMax());
    EXPECT_EQ(entry->price->text, "MAX");
    EXPECT_FALSE(entry->upgradeRangeDamageStep->enabled());
    EXPECT_EQ(Dots(*entry), std::vector<bool>{true});
    EXPECT_EQ(entry->currentRangeDamage->text, "30");
    // Called directly, past the button, so it is the entry itself that has to refuse. The balance
    // was not set in this test, which is why it is compared with the default.
    entry->Upgrade();
    EXPECT_EQ(GlobalValue::SavedCoins(), GlobalValue::defaultCoins);
    EXPECT_EQ(Gun("Rifle")->CurrentUpgrade(), 0);
}

TEST_F(ShopTest, AWeaponOfFourStepsUpgradesStepByStepUpToMax) {
    GlobalValue::SavedCoins(1000);
    OpenShop();
    auto* entry = WeaponEntry("Pistol");
    GunTypeID* pistol = Gun("Pistol");
    // The indexes 1 to 3 used below rely on this size, so the test stops here if the gun has fewer
    // steps.
    ASSERT_EQ(pistol->UpgradeSteps.size(), 4u);
    EXPECT_EQ(Dots(*entry), (std::vector<bool>{true, false, false, false}));
    // The price and the arrow text describe the next step, index 1, while the gun is still at
    // index 0.
    EXPECT_EQ(entry->price->text, std::to_string(pistol->UpgradeSteps[1].price));
    EXPECT_EQ(entry->upgradeRangeDamageStep->text, "-> " + std::to_string(pistol->UpgradeSteps[1].damage));

    int spent = 0;
    // Starts at 1 because step 0 is owned from the beginning. After the second press, for example,
    // the balance must be 1000 less the prices of steps 1 and 2, so the starting 1000 has to cover
    // all three.
    for (int step = 1; step <= 3; ++step) {
        spent += pistol->UpgradeSteps[static_cast<size_t>(step)].price;
        PressButton("/Canvas/Shop/Window/Pages/Weapons/Pistol/Upgrade", Press::Mouse);
        EXPECT_EQ(GlobalValue::SavedCoins(), 1000 - spent) << "step " << step;
    }
    EXPECT_EQ(Dots(*entry), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(entry->price->text, "MAX");
    EXPECT_FALSE(entry->upgradeRangeDamageStep->enabled());
    EXPECT_EQ(entry->currentRangeDamage->text, std::to_string(pistol->UpgradeSteps[3].damage));
    EXPECT_EQ(Sounds("soundUpgrade"), 3);
    entry->Upgrade();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000 - spent) << "nothing left to buy";

    // Too few coins for the next step of another gun: the sound, and nothing bought.
    GlobalValue::SavedCoins(10);
    WeaponEntry("Rifle")->Upgrade();
    // One in the whole test, so the extra press on the finished pistol above must not have played
    // this sound either.
    EXPECT_EQ(Sounds("soundNotEnoughCoin"), 1);
    EXPECT_EQ(Gun("Rifle")->CurrentUpgrade(), 0);
}

TEST_F(ShopTest, AnUnlockOneCoinShortDoesNothingAndTheExactPriceUnlocks) {
    OpenShop();
    GunTypeID* shotgun = Gun("Shotgun");
    auto* entry = WeaponEntry("Shotgun");
    ASSERT_FALSE(shotgun->isUnlocked());
    EXPECT_TRUE(entry->lockedObj->activeSelf());
    EXPECT_EQ(entry->unlockPriceTxt->text, std::to_string(shotgun->unlockPrice));

    // The two sides of the limit: with a price of P, P - 1 must leave the gun and the coins as
    // they were, and P must unlock it and leave 0.
    GlobalValue::SavedCoins(shotgun->unlockPrice - 1);
    PressButton("/Canvas/Shop/Window/Pages/Weapons/Shotgun/Locked/Unlock", Press::Touch);
    EXPECT_FALSE(shotgun->isUnlocked());
    EXPECT_EQ(GlobalValue::SavedCoins(), shotgun->unlockPrice - 1);
    EXPECT_EQ(Sounds("soundUnlockGun"), 0);
    EXPECT_EQ(Sounds("soundNotEnoughCoin"), 1) << "it says why, as an upgrade does";
    EXPECT_FALSE(Shown("/Canvas/NotEnoughCoins")) << "no panel";

    GlobalValue::SavedCoins(shotgun->unlockPrice);
    PressButton("/Canvas/Shop/Window/Pages/Weapons/Shotgun/Locked/Unlock", Press::Touch);
    EXPECT_TRUE(shotgun->isUnlocked());
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_FALSE(entry->lockedObj->activeSelf());
    EXPECT_EQ(Sounds("soundUnlockGun"), 1);
}

// A purchase the balance cannot pay shows before it is pressed: the price in red on a dimmed button, for
// upgrades, unlocks and boost packs alike, following the balance within a frame either way.
TEST_F(ShopTest, APriceTheCoinsCannotPayReadsRedOnADimmedButton) {
    OpenShop();
    GunTypeID* pistol = Gun("Pistol");
    GunTypeID* shotgun = Gun("Shotgun");
    ASSERT_GE(pistol->UpgradeSteps.size(), 2u);
    ASSERT_FALSE(shotgun->isUnlocked());
    // One purchase to look at: the tab its page is under, the paths of its price text and of its
    // button, and its cost in coins.
    struct Price {
        std::string tab, text, button;
        int cost;
    };
    const std::string weapons = "/Canvas/Shop/Window/Pages/Weapons/";
    const std::string boosts = "/Canvas/Shop/Window/Pages/Boosts/";
    const std::string tabs = "/Canvas/Shop/Window/Tabs/";
    const Price prices[] = {{tabs + "WeaponsTab", weapons + "Pistol/Upgrade/Price",
                             weapons + "Pistol/Upgrade", pistol->UpgradeSteps[1].price},
                            {tabs + "WeaponsTab", weapons + "Shotgun/Locked/Unlock/Price",
                             weapons + "Shotgun/Locked/Unlock", shotgun->unlockPrice},
                            {tabs + "BoostsTab", boosts + "DoubleShot/Buy/Price", boosts + "DoubleShot/Buy",
                             BoostEntry("DoubleShot")->coinPrice}};
    for (const Price& price : prices) {
        SCOPED_TRACE(price.text);
        // Brings up the page with this entry before its colours are read, as the weapons and the
        // boosts are on different tabs.
        ASSERT_TRUE(PressButton(price.tab, Press::Mouse));
        GlobalValue::SavedCoins(price.cost);
        Frames(1);
        // The colours at exactly the cost are the measure for the rest of the pass, so the normal
        // look of the button is not written into the test.
        const Color payable = Get<Text>(price.text)->color;
        const Color button = Get<UiImage>(price.button)->color;
        EXPECT_NE(payable, PriceLook::shortColor);

        GlobalValue::SavedCoins(price.cost - 1);
        Frames(1);
        EXPECT_EQ(Get<Text>(price.text)->color, PriceLook::shortColor);
        const Color dimmed = Get<UiImage>(price.button)->color;
        // Compares the sums of red, green and blue and leaves alpha out. A white button adds up to
        // 3.0, so it would have to fall below 2.1.
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (button.r + button.g + button.b) * 0.7f) << "dimmed";
        EXPECT_TRUE(Get<Button>(price.button)->interactable) << "a press still says why";

        GlobalValue::SavedCoins(price.cost);
        Frames(1);
        EXPECT_EQ(Get<Text>(price.text)->color, payable);
        EXPECT_EQ(Get<UiImage>(price.button)->color, button);
    }
}

TEST_F(ShopTest, ABoostPackAtExactlyItsPriceLeavesNoCoinsAndTheCoinTextsFollowWithinAFrame) {
    // With too few coins the pack offers the rewarded video, when an advert component is there to play it.
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "with adverts" : "without adverts");
        // Clears the progress before the scene loads again, so the second pass starts from the
        // default item count and not with the pack bought in the first.
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
        Frames(1);
        // The pass without adverts comes first, so no advert component from the other pass can be
        // present in it.
        if (withAds) GameObject::Create("Ads")->AddComponent<MaxAdsManager>();
        OpenShop();
        PressButton("/Canvas/Shop/Window/Tabs/BoostsTab", Press::Mouse);
        auto* entry = BoostEntry("DoubleShot");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->rewardedAmountTxt->text, "x" + std::to_string(entry->rewardedUnit));
        EXPECT_EQ(entry->coinTxt->text, std::to_string(entry->coinPrice));
        EXPECT_EQ(entry->currentAmountTxt->text, "Owned: " + std::to_string(GlobalValue::defaultItemCount));

        // Exactly the price, so the purchase must go through and also leaves the empty balance
        // that the refused one below needs.
        GlobalValue::SavedCoins(entry->coinPrice);
        PressButton("/Canvas/Shop/Window/Pages/Boosts/DoubleShot/Buy", Press::Mouse);
        EXPECT_EQ(GlobalValue::SavedCoins(), 0);
        const int owned = GlobalValue::defaultItemCount + entry->rewardedUnit;
        EXPECT_EQ(GlobalValue::ItemDoubleArrow(), owned);
        EXPECT_EQ(entry->currentAmountTxt->text, "Owned: " + std::to_string(owned));
        for (const char* coins : {"/Canvas/Home/CoinBar/Amount", "/Canvas/MapUI/CoinBar/Amount",
                                  "/Canvas/Shop/Window/CoinBar/Amount"})
            EXPECT_EQ(Get<Text>(coins)->text, "0") << coins;

        // Starts after the successful purchase, so the log line looked for below can only come
        // from the attempt without coins.
        LogCapture capture;
        entry->UseCoin();
        Frames(1);
        EXPECT_EQ(GlobalValue::ItemDoubleArrow(), owned) << "nothing bought on credit";
        EXPECT_EQ(Sounds("soundNotEnoughCoin"), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Info, withAds ? "IsRewardedAd: true" : "IsRewardedAd: false"));
        EXPECT_EQ(Shown("/Canvas/NotEnoughCoins"), withAds);
        EXPECT_EQ(Shown("/Canvas/NotEnoughCoins/Window/Watch"), withAds) << "its video button";
        // Without this the second pass would count the refusal sound of the first as well and find
        // 2 instead of 1.
        services->Audio().ClearCalls();
    }
}

TEST_F(ShopTest, TheFirstWeaponChoicePicksTheFirstOfSlotAAndTheLastUnlockedOfSlotB) {
    struct Case {
        // Whether the SMG is unlocked before the choice opens, and the gun slot B must then pick.
        bool smgBought;
        const char* slotB;
    };
    for (const Case& c : {Case{false, "Pistol"}, Case{true, "SMG"}}) {
        SCOPED_TRACE(c.slotB);
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
        Frames(1);
        // Has to come before the chooser opens, because the first pick depends on what is unlocked
        // at that moment. With the SMG still locked the pick is the Pistol; once it is unlocked,
        // it is the SMG.
        if (c.smgBought) Gun("SMG")->isUnlocked(true);
        MainMenuHomeScene::Instance()->ShowChooseWeapon(true);
        Frames(3);
        auto* chooser = WeaponChooser::Instance();
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(GlobalValue::isPicked(*Gun("Rifle")));
        EXPECT_TRUE(GlobalValue::isPicked(*Gun(c.slotB)));
        EXPECT_EQ(chooser->gunTypeA->sprite, Gun("Rifle")->icon);
        EXPECT_EQ(chooser->gunTypeB->sprite, Gun(c.slotB)->icon);

        // A locked weapon cannot be chosen; its way to the shop shows instead of its tick.
        const std::string shotgun = "/Canvas/ChooseWeapon/Window/SlotA/Shotgun";
        EXPECT_FALSE(Get<Button>(shotgun)->interactable);
        EXPECT_TRUE(Shown(shotgun + "/Unlock"));
        EXPECT_FALSE(Shown(shotgun + "/Pick"));
        EXPECT_EQ(Get<UiImage>("/Canvas/ChooseWeapon/Window/SlotA/Rifle/Pick")->color, Color(1, 1, 1, 1));
        const std::string other = c.smgBought ? "Pistol" : "SMG";
        // Only the second pass gets in here: the Pistol is then unlocked but not picked, and its
        // tick is black where a picked gun's is white. In the first pass the other gun is the SMG,
        // still locked.
        if (Gun(other)->isUnlocked()) {
            EXPECT_EQ(Get<UiImage>("/Canvas/ChooseWeapon/Window/SlotB/" + other + "/Pick")->color,
                      Color(0, 0, 0, 1));
        }
    }

    // Choosing the other gun of slot B moves the pick and the slot's picture.
    PressButton("/Canvas/ChooseWeapon/Window/SlotB/Pistol", Press::Touch);
    Frames(1);
    EXPECT_TRUE(GlobalValue::isPicked(*Gun("Pistol")));
    // The SMG was the pick left by the loop's last pass, so this shows that the slot gave up its
    // old gun and does not hold two.
    EXPECT_FALSE(GlobalValue::isPicked(*Gun("SMG")));
    EXPECT_EQ(WeaponChooser::Instance()->gunTypeB->sprite, Gun("Pistol")->icon);
    // The locked gun's way to the shop.
    PressButton("/Canvas/ChooseWeapon/Window/SlotA/Shotgun/Unlock", Press::Mouse);
    EXPECT_TRUE(Shown("/Canvas/Shop"));
}

TEST_F(ShopTest, TheCoinBarKeepsItsOwnCountInItsSaveFile) {
    auto* bar = GameObject::Create("Bar")->AddComponent<CoinBarController>();
    // Starts at 0 and not at the default coins, the first sign that this count is separate from
    // the balance.
    EXPECT_EQ(bar->Coin(), 0);
    EXPECT_EQ(bar->txtCoin->text, "0");
    bar->Coin(42);
    EXPECT_EQ(bar->txtCoin->text, "42");
    EXPECT_EQ(GlobalValue::SavedCoins(), GlobalValue::defaultCoins) << "apart from the player's balance";
    // The first bar still exists here, so its 42 must have been stored when it was set and not
    // when the bar goes away.
    auto* again = GameObject::Create("Again")->AddComponent<CoinBarController>();
    EXPECT_EQ(again->Coin(), 42) << "read back from " << CoinBarController::fileName;
}

} // namespace
