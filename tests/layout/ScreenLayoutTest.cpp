// Every screen of the game at every landscape shape from 4:3 to 21:9, in one window resized from shape to
// shape as a player's would be: no button or HUD text leaves the screen or its safe area, and no two
// buttons (nor a button and a text that is not its own) lie over each other. The checks read the layout
// the way a player meets it, so they cover whatever a screen adds later (a new HUD bar, a new button).
//
// With LASTEVAC_LAYOUT_SHEETS=DIR the test also writes a contact sheet per screen into DIR: that screen
// at every shape, side by side, scaled down.
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/render/Image.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "ui/HomeSceneFixture.h"
#include "ui/MapControllerUI.h"
#include "ui/MenuManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

using namespace menutest;

namespace {

struct Shape {
    int width;
    int height;
};
constexpr Shape shapes[] = {{1024, 768}, {1280, 720}, {1600, 720}, {1280, 590}, {2340, 1080}, {2560, 1080}};

std::string ShapeName(Shape s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::string PathOf(const GameObject* object) {
    std::string path;
    for (const Transform* t = object->transform(); t; t = t->parent())
        path = "/" + t->gameObject()->Name() + path;
    return path;
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (const Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Edges count as touching, not overlapping: neighbours may share a border.
bool Overlap(const RectF& a, const RectF& b) {
    constexpr float slack = 1;
    return a.x + a.width - slack > b.x && b.x + b.width - slack > a.x && a.y + a.height - slack > b.y &&
           b.y + b.height - slack > a.y;
}

bool Inside(const RectF& inner, const RectF& outer) {
    constexpr float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const RectF& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

// One thing a player sees on the screen, as the layout drew it.
struct OnScreen {
    GameObject* object;
    RectF rect;   // for a text: where its letters are, not its box
    size_t order; // place in the draw order
};

class ScreenLayoutTest : public HomeScene {
protected:
    void SetUp() override {
        HomeScene::SetUp();
        if (const char* dir = std::getenv("LASTEVAC_LAYOUT_SHEETS")) sheetDir = dir;
        SafeArea::SetReported(std::nullopt);
    }
    void TearDown() override {
        SafeArea::SetReported(std::nullopt);
        Resize({1280, 720});
        HomeScene::TearDown();
    }

    HeadlessRenderDevice& Device() { return static_cast<HeadlessRenderDevice&>(services->Device()); }
    void Resize(Shape s) {
        Device().Resize(s.width, s.height);
        Frames(2);
    }

    // Through the logo scene, so the level finds the run-long game mode as it does in play.
    void Launch() {
        ASSERT_TRUE(engine.Scenes().SwitchNow("Logo"));
        ASSERT_TRUE(Until([&] { return engine.Scenes().GetActiveScene().name() == "Game"; }, 6));
        Frames(2);
    }
    void OpenLevel(int level) {
        GlobalValue::levelPlaying = level;
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Frames(2);
    }

    // The screen as it is now, at every shape, checked and (when asked) put on a sheet.
    void CheckAtEveryShape(const std::string& screen) {
        std::vector<Image> shots;
        Seconds(0.5f); // fades of a panel just opened have run
        for (Shape shape : shapes) {
            Resize(shape);
            SCOPED_TRACE(screen + " at " + ShapeName(shape));
            for (const std::string& problem : Problems()) ADD_FAILURE() << problem;
            if (!sheetDir.empty()) shots.push_back(Capture());
        }
        if (!sheetDir.empty()) WriteSheet(screen, shots);
    }

    std::vector<std::string> Problems() {
        UiSystem::Current()->Layout();
        const std::vector<UiDrawEntry>& entries = UiSystem::Current()->LastLayout().Entries();
        const SizeInt size = Device().DrawableSize();
        const RectF screenRect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        const ScreenInsets insets = SafeArea::InsetsFor(size);
        const RectF safe{insets.left, insets.top, screenRect.width - insets.left - insets.right,
                         screenRect.height - insets.top - insets.bottom};

        std::vector<OnScreen> controls, texts;
        for (size_t i = 0; i < entries.size(); ++i) {
            const UiDrawEntry& entry = entries[i];
            Graphic* graphic = entry.graphic.Get();
            if (!graphic || !graphic->isActiveAndEnabled() || entry.alpha < 0.05f) continue;
            GameObject* object = graphic->gameObject();
            if (Parked(object)) continue;
            if (auto* text = dynamic_cast<Text*>(graphic)) {
                if (text->text.empty() || text->color.a * entry.alpha < 0.05f) continue;
                texts.push_back({object, InkRect(*text, entry), i});
            } else if (auto* button = object->GetComponent<Button>();
                       button && button->enabled() && entry.blocksRaycasts && graphic->raycastTarget) {
                // A backdrop that fills the screen (tap anywhere to start) is no control among others.
                if (entry.screenRect.width >= 0.9f * screenRect.width &&
                    entry.screenRect.height >= 0.9f * screenRect.height)
                    continue;
                controls.push_back({object, entry.screenRect, i});
            }
        }
        std::vector<std::string> problems;
        // Covered by a panel drawn over it (a window opened over the HUD): not in play while covered.
        auto covered = [&](const OnScreen& shown) {
            const Vector2 centre{shown.rect.x + shown.rect.width / 2, shown.rect.y + shown.rect.height / 2};
            for (size_t j = shown.order + 1; j < entries.size(); ++j) {
                const UiDrawEntry& over = entries[j];
                Graphic* graphic = over.graphic.Get();
                if (!graphic || !graphic->isActiveAndEnabled() || over.alpha < 0.5f || !over.blocksRaycasts ||
                    !graphic->raycastTarget || !over.screenRect.Contains(centre))
                    continue;
                if (IsUnder(shown.object, graphic->gameObject())) continue;
                // A control over it is an overlap, unless it covers it whole: then it stands in its place
                // (an unlock button over the upgrade button of a locked weapon).
                if (graphic->gameObject()->GetComponent<Button>() && !Inside(shown.rect, over.screenRect))
                    continue;
                return true;
            }
            return false;
        };
        std::vector<OnScreen> liveControls, liveTexts;
        for (const OnScreen& c : controls)
            if (!covered(c)) liveControls.push_back(c);
        for (const OnScreen& t : texts)
            if (!covered(t)) liveTexts.push_back(t);

        for (const OnScreen& c : liveControls) {
            if (!Inside(c.rect, screenRect))
                problems.push_back(PathOf(c.object) + " leaves the screen: " + Describe(c.rect));
            else if (!Inside(c.rect, safe))
                problems.push_back(PathOf(c.object) + " leaves the safe area " + Describe(safe) + ": " +
                                   Describe(c.rect));
        }
        for (const OnScreen& t : liveTexts) {
            if (!Inside(t.rect, screenRect))
                problems.push_back(PathOf(t.object) + " (\"" + t.object->GetComponent<Text>()->text +
                                   "\") leaves the screen: " + Describe(t.rect));
            else if (!Inside(t.rect, safe))
                problems.push_back(PathOf(t.object) + " (\"" + t.object->GetComponent<Text>()->text +
                                   "\") leaves the safe area " + Describe(safe) + ": " + Describe(t.rect));
        }
        for (size_t a = 0; a < liveControls.size(); ++a)
            for (size_t b = a + 1; b < liveControls.size(); ++b) {
                const OnScreen& first = liveControls[a];
                const OnScreen& second = liveControls[b];
                if (IsUnder(first.object, second.object) || IsUnder(second.object, first.object)) continue;
                if (Overlap(first.rect, second.rect))
                    problems.push_back(PathOf(first.object) + " " + Describe(first.rect) + " overlaps " +
                                       PathOf(second.object) + " " + Describe(second.rect));
            }
        // A caption written on its control stays on it: letters wider than their button spill past its
        // sides. (Captions set above or below a round button are beside it, not on it.)
        for (const OnScreen& t : liveTexts)
            for (const OnScreen& c : liveControls)
                if (IsUnder(t.object, c.object) && Overlap(t.rect, c.rect) &&
                    (t.rect.x < c.rect.x - 0.5f || t.rect.x + t.rect.width > c.rect.x + c.rect.width + 0.5f))
                    problems.push_back(PathOf(t.object) + " (\"" + t.object->GetComponent<Text>()->text +
                                       "\") " + Describe(t.rect) + " spills out of its control " +
                                       PathOf(c.object) + " " + Describe(c.rect));
        for (const OnScreen& t : liveTexts)
            for (const OnScreen& c : liveControls) {
                if (IsUnder(t.object, c.object) || IsUnder(c.object, t.object)) continue;
                if (Overlap(t.rect, c.rect))
                    problems.push_back(PathOf(t.object) + " (\"" + t.object->GetComponent<Text>()->text +
                                       "\") " + Describe(t.rect) + " overlaps the control " +
                                       PathOf(c.object) + " " + Describe(c.rect));
            }
        return problems;
    }

    // Nothing is drawn over the panel at `path` but its own parts: it is the top of the screen while it
    // shows.
    void ExpectOnTop(const std::string& path) {
        GameObject* panel = Find(path);
        ASSERT_TRUE(panel && panel->activeInHierarchy()) << path;
        UiSystem::Current()->Layout();
        const std::vector<UiDrawEntry>& entries = UiSystem::Current()->LastLayout().Entries();
        const RectF area = RectTransform::Of(panel)->ScreenRect();
        bool reached = false;
        for (const UiDrawEntry& entry : entries) {
            Graphic* graphic = entry.graphic.Get();
            if (!graphic || !graphic->isActiveAndEnabled() || entry.alpha < 0.05f) continue;
            if (graphic->gameObject() == panel) reached = true;
            if (!reached || IsUnder(graphic->gameObject(), panel)) continue;
            if (auto* text = dynamic_cast<Text*>(graphic); text && text->text.empty()) continue;
            EXPECT_FALSE(Overlap(entry.screenRect, area))
                << PathOf(graphic->gameObject()) << " is drawn over " << path;
        }
        EXPECT_TRUE(reached) << path << " draws nothing";
    }

    // Where a label's letters fall: the measured text placed in its box as the alignment places it. A text
    // wider than its box spills out of it on both sides when centred, to the right when left-aligned.
    RectF InkRect(const Text& text, const UiDrawEntry& entry) {
        const TextStyle style = text.StyleAt(entry.pixelsPerUnit.y, entry.alpha);
        const SizeInt ink = Device().MeasureText(text.text, style);
        const RectF& box = entry.screenRect;
        const float w = static_cast<float>(ink.width);
        const float h = static_cast<float>(ink.height);
        float x = box.x + (box.width - w) / 2;
        if (style.horizontal == HorizontalAlign::Left) x = box.x;
        if (style.horizontal == HorizontalAlign::Right) x = box.x + box.width - w;
        float y = box.y + (box.height - h) / 2;
        if (style.vertical == VerticalAlign::Top) y = box.y;
        if (style.vertical == VerticalAlign::Bottom) y = box.y + box.height - h;
        return {x, y, w, h};
    }

    // The level map keeps its other pages beside the shown one, off the screen until the player turns to
    // them: what stands on a page that is not shown is not on the screen.
    static bool Parked(const GameObject* object) {
        for (const Transform* t = object->transform(); t; t = t->parent()) {
            const Transform* page = t;
            const Transform* strip = page->parent();
            if (!strip || !strip->parent()) continue;
            auto* map = strip->parent()->gameObject()->GetComponent<MapControllerUI>();
            if (!map || map->BlockLevel.Get() != strip->gameObject()->GetComponent<RectTransform>()) continue;
            const RectF pageRect = RectTransform::Of(page->gameObject())->ScreenRect();
            const SizeInt size = UiSystem::Current()->ScreenSize();
            return pageRect.x + pageRect.width <= 0 || pageRect.x >= static_cast<float>(size.width);
        }
        return false;
    }

    Image Capture() {
        Image shot;
        RenderSystem::Current()->CaptureNextFrame([&shot](const Image& image) { shot = image; });
        Frames(1);
        return shot;
    }

    // The shapes in a grid of two columns, each scaled down by averaging to fit a 640x360 cell.
    void WriteSheet(const std::string& screen, const std::vector<Image>& shots) {
        constexpr int cellWidth = 640, cellHeight = 360, gap = 12, columns = 2;
        const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
        Image sheet(columns * (cellWidth + gap) + gap, rows * (cellHeight + gap) + gap,
                    Rgba8{40, 40, 48, 255});
        for (size_t i = 0; i < shots.size(); ++i) {
            const Image& shot = shots[i];
            if (shot.Empty()) continue;
            const float fit = std::min(static_cast<float>(cellWidth) / static_cast<float>(shot.Width()),
                                       static_cast<float>(cellHeight) / static_cast<float>(shot.Height()));
            const int w = std::max(1, static_cast<int>(static_cast<float>(shot.Width()) * fit));
            const int h = std::max(1, static_cast<int>(static_cast<float>(shot.Height()) * fit));
            Image small(w, h);
            for (int sy = 0; sy < h; ++sy)
                for (int sx = 0; sx < w; ++sx) {
                    const int x0 = sx * shot.Width() / w, x1 = std::max(x0 + 1, (sx + 1) * shot.Width() / w);
                    const int y0 = sy * shot.Height() / h,
                              y1 = std::max(y0 + 1, (sy + 1) * shot.Height() / h);
                    int r = 0, g = 0, b = 0, n = 0;
                    for (int yy = y0; yy < y1; ++yy)
                        for (int xx = x0; xx < x1; ++xx) {
                            const Rgba8 p = shot.At(xx, yy);
                            r += p.r;
                            g += p.g;
                            b += p.b;
                            ++n;
                        }
                    small.At(sx, sy) =
                        Rgba8{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                              static_cast<std::uint8_t>(b / n), 255};
                }
            const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            sheet.Blit(small, gap + column * (cellWidth + gap), gap + row * (cellHeight + gap));
        }
        std::filesystem::create_directories(sheetDir);
        EXPECT_TRUE(sheet.SavePng((std::filesystem::path(sheetDir) / (screen + ".png")).string()));
    }

    std::string sheetDir;
};

TEST_F(ScreenLayoutTest, TheHomeScreensFitEveryShape) {
    Launch();
    CheckAtEveryShape("home-start");
    ASSERT_TRUE(PressButton("/Canvas/StartUI/TapToStart", Press::Mouse));
    Frames(1);
    CheckAtEveryShape("home");

    auto* home = MainMenuHomeScene::Instance();
    ASSERT_NE(home, nullptr);
    home->OpenMap(true);
    Frames(3);
    CheckAtEveryShape("map");
    home->OpenMap(false);
    Frames(3);

    home->ShowChooseWeapon(true);
    Frames(2);
    CheckAtEveryShape("choose-weapons");
    home->ShowChooseWeapon(false);

    home->OpenShop(true);
    Frames(2);
    for (const char* tab : {"WeaponsTab", "BoostsTab", "CoinsTab"}) {
        ASSERT_TRUE(PressButton(std::string("/Canvas/Shop/Window/Tabs/") + tab, Press::Mouse));
        Frames(1);
        CheckAtEveryShape(std::string("shop-") + tab);
    }
    home->OpenShop(false);

    for (const char* panel :
         {"/Canvas/Settings", "/Canvas/ExitUI", "/Canvas/NotEnoughCoins", "/Canvas/Loading"}) {
        Find(panel)->SetActive(true);
        Frames(1);
        CheckAtEveryShape(std::string("home-") + std::string(panel).substr(8));
        Find(panel)->SetActive(false);
    }
}

TEST_F(ScreenLayoutTest, TheLevelScreensFitEveryShape) {
    Launch();
    OpenLevel(1);
    Seconds(12); // past the start banner and the hints' delays: the playing display under the mission panel
    CheckAtEveryShape("level-mission");
    ExpectOnTop("/Canvas/MissionInfor");

    auto* menu = MenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    menu->BeginGame();
    Seconds(11); // the hints of a first play have come up by now
    CheckAtEveryShape("level-playing");
    // The hint that comes when the player stands idle with no fight on; the clock stands still so that
    // the enemies of the first wave do not take it away again.
    Find("/Canvas/UI/SwipeHint/Body")->SetActive(true);
    Time::timeScale = 0;
    CheckAtEveryShape("level-idle-hint");
    Time::timeScale = 1;
    Find("/Canvas/UI/SwipeHint/Body")->SetActive(false);

    menu->Pause();
    Frames(2);
    CheckAtEveryShape("level-paused");
    menu->Pause();
    Frames(2);

    GameManager::Instance()->GameOver();
    Seconds(2.5f);
    CheckAtEveryShape("level-failed");

    OpenLevel(1);
    MenuManager::Instance()->BeginGame();
    Frames(2);
    GameManager::Instance()->Victory();
    Seconds(2.5f);
    CheckAtEveryShape("level-won");

    MenuManager::Instance()->LoadingUI->SetActive(true);
    Frames(1);
    CheckAtEveryShape("level-loading");
}

TEST_F(ScreenLayoutTest, TheLogoAndTheTutorialFitEveryShape) {
    ASSERT_TRUE(engine.Scenes().SwitchNow("Logo"));
    Frames(30);
    CheckAtEveryShape("logo");
    ASSERT_TRUE(engine.Scenes().SwitchNow("Tutorial"));
    Seconds(1);
    CheckAtEveryShape("tutorial");
}

// A platform that reports a notch moves the controls out of it: the checks then use its safe area.
TEST_F(ScreenLayoutTest, ControlsKeepOutOfAReportedNotch) {
    Launch();
    OpenLevel(1);
    MenuManager::Instance()->BeginGame();
    Seconds(1.5f);
    SafeArea::SetReported(ScreenInsets{120, 0, 60, 30});
    Resize({2340, 1080});
    for (const std::string& problem : Problems()) ADD_FAILURE() << problem;
    auto* pause = Get<Button>("/Canvas/UI/Controls/Pause");
    ASSERT_NE(pause, nullptr);
    const RectF r = RectTransform::Of(pause->gameObject())->ScreenRect();
    EXPECT_LE(r.x + r.width, 2340 - 60 + 0.5f);
}

} // namespace
