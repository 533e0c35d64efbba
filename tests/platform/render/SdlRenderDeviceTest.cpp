/*
 * Runs the window-backed render device through one set of tests in three drawing modes. The
 * fixture opens a fresh device for each test, and skips or fails when none can be opened. A shared
 * demo scene of sprites, text and a plain marker feeds the screenshot tests, one of which compares
 * the result with a headless device pixel by pixel. The event tests put SDL events in the queue,
 * let the device pump them, and then read both its lasting state and the events it collected.
 */
#include "platform/render/device/SdlRenderDevice.h"

#include "platform/core/Mathf.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/device/HeadlessRenderDevice.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

using namespace platform;

namespace {

// What the demo frame's marker must look like in a saved picture. Its channels are all 0 or 255,
// so an exact comparison is possible.
constexpr Rgba8 Magenta{255, 0, 255, 255};

// Either variable is enough, and one that is set but empty counts as missing.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (display && *display) || (driver && *driver);
}

// Places a sprite by its pivot: scale in screen pixels per sprite pixel, rotation counter-clockwise.
Quad SpriteQuad(const Sprite& sprite, Vector2 at, float scale, float degrees = 0, bool mirror = false) {
    float w = static_cast<float>(sprite.image.Width()), h = static_cast<float>(sprite.image.Height());
    // The pivot is a fraction measured from the bottom, while image rows count from the top, hence
    // 1 - y. A 40 by 100 sprite with pivot (0.5, 0.9) turns about (20, 10).
    Vector2 pivot{sprite.pivot.x * w, (1 - sprite.pivot.y) * h};
    Vector2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    Quad q;
    q.texture = sprite.texture;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = (local[i] - pivot) * scale;
        // Mirroring comes before the turn, so it does not reverse the angle. A caller that wants a
        // true mirror image negates the angle too, as DrawCharacter does with its sign.
        if (mirror) p.x = -p.x;
        // Screen y grows downwards, which is why the sine terms have these signs: at 90 degrees a
        // point at (10, 0) moves to (0, -10), straight up, which is counter-clockwise to the eye.
        q.corners[static_cast<std::size_t>(i)] = at + Vector2{p.x * c + p.y * s, -p.x * s + p.y * c};
    }
    return q;
}

// Where a point given in a part's own pixels (from its pivot) lands once the part is placed.
Vector2 Joint(Vector2 at, float scale, float degrees, Vector2 offset, bool mirror = false) {
    // Scale, mirror and turn are applied in the same order as in SpriteQuad. The two must change
    // together, or limbs come apart at the joints.
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    Vector2 p = offset * scale;
    if (mirror) p.x = -p.x;
    return at + Vector2{p.x * c + p.y * s, -p.x * s + p.y * c};
}

// One character from the rig parts of a prefix ("soldier", "walker").
void DrawCharacter(RenderDevice& device, const SpriteLibrary& sprites, const std::string& kind, Vector2 hip,
                   float scale, bool mirror, bool armed) {
    auto part = [&](const char* name) { return *sprites.Find(kind + "_" + name); };
    float sign = mirror ? -1.0f : 1.0f;
    // Each joint is found from the one before it: the knee 36 sprite pixels along the thigh, the
    // ankle 32 along the shin. The angles are measured from the upright, not from the parent part,
    // so a shin angle of 0 hangs straight down whatever the thigh does.
    auto leg = [&](float thighAngle, float shinAngle) {
        Vector2 knee = Joint(hip, scale, thighAngle * sign, {0, 36}, mirror);
        Vector2 ankle = Joint(knee, scale, shinAngle * sign, {0, 32}, mirror);
        device.DrawQuad(SpriteQuad(part("thigh"), hip, scale, thighAngle * sign, mirror));
        device.DrawQuad(SpriteQuad(part("shin"), knee, scale, shinAngle * sign, mirror));
        // The foot is always drawn at angle 0, so it stays level however the leg is bent.
        device.DrawQuad(SpriteQuad(part(kind == "soldier" ? "boot" : "foot"), ankle, scale, 0, mirror));
    };
    // Works like the leg, starting from a shoulder 52 sprite pixels above the hip. The hand shares
    // the forearm's angle, and the wrist is returned so that something can be placed in the hand.
    auto arm = [&](float upperAngle, float foreAngle) {
        Vector2 shoulder = Joint(hip, scale, 0, {0, -52}, mirror);
        Vector2 elbow = Joint(shoulder, scale, upperAngle * sign, {0, 30}, mirror);
        Vector2 wrist = Joint(elbow, scale, foreAngle * sign, {0, 28}, mirror);
        device.DrawQuad(SpriteQuad(part("upper_arm"), shoulder, scale, upperAngle * sign, mirror));
        device.DrawQuad(SpriteQuad(part("forearm"), elbow, scale, foreAngle * sign, mirror));
        device.DrawQuad(SpriteQuad(part("hand"), wrist, scale, foreAngle * sign, mirror));
        return wrist;
    };
    // The order of drawing is the depth: this arm and both legs end up behind the torso, while the
    // second arm, and the rifle after it, lie in front.
    arm(armed ? 60 : 70, armed ? 95 : 85);
    leg(-18, -5);
    leg(22, 8);
    device.DrawQuad(SpriteQuad(part("torso"), hip, scale, 0, mirror));
    device.DrawQuad(SpriteQuad(part("head"), Joint(hip, scale, 0, {-1, -60}, mirror), scale, 0, mirror));
    Vector2 wrist = arm(armed ? 75 : 95, armed ? 88 : 110);
    if (armed)
        device.DrawQuad(SpriteQuad(*sprites.Find("rifle"), Joint(wrist, scale, 0, {4, 4}), scale, 0, mirror));
}

// Paints the whole scene from back to front and returns the marker's rectangle for the caller to
// sample. It begins the frame but does not present it, so the caller chooses when to take a
// screenshot and when to present.
RectF DrawDemoFrame(RenderDevice& device, const SpriteLibrary& sprites) {
    SizeInt size = device.DrawableSize();
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // The layout is written for a height of 720 and scaled by k: a drawable 1440 high gives k = 2.
    // Horizontal places of the scenery are fractions of the width instead.
    float k = h / 720.0f;
    device.BeginFrame(Color::Black());
    device.DrawQuad(Quad::FromRect(sprites.Find("sky")->texture, {0, 0, w, h}));
    auto band = [&](const char* name, float top, float height, float scroll) {
        const Sprite& s = *sprites.Find(name);
        Quad q = Quad::FromRect(s.texture, {0, top, w, height});
        // The number of tiles that keeps the picture's proportions. A 512 by 256 image drawn 256
        // high across 1280 pixels repeats 2.5 times, and with a scroll of 0.35 the coordinate u
        // runs from 0.35 to 2.85.
        float repeats =
            w / (static_cast<float>(s.image.Width()) * height / static_cast<float>(s.image.Height()));
        q.uvMin.x = scroll;
        q.uvMax.x = scroll + repeats;
        device.DrawQuad(q);
    };
    band("hills_far", 300 * k, 256 * k, 0.35f);
    band("hills_near", 370 * k, 256 * k, 0.1f);
    band("ground_tile", 560 * k, 160 * k, 0.6f);
    float ground = 580 * k;
    device.DrawQuad(SpriteQuad(*sprites.Find("fence"), {w * 0.62f, ground - 8 * k}, 0.8f * k));
    device.DrawQuad(SpriteQuad(*sprites.Find("helicopter"), {w * 0.84f, ground - 30 * k}, 0.9f * k));
    device.DrawQuad(SpriteQuad(*sprites.Find("barrel"), {w * 0.46f, ground + 10 * k}, 0.85f * k));
    device.DrawQuad(SpriteQuad(*sprites.Find("ammo_box"), {w * 0.22f, ground + 40 * k}, 0.8f * k));
    device.DrawQuad(SpriteQuad(*sprites.Find("coin"), {w * 0.38f, ground + 20 * k}, 0.8f * k, 0));
    device.DrawQuad(SpriteQuad(*sprites.Find("heart"), {w * 0.42f, ground + 30 * k}, 0.8f * k));
    DrawCharacter(device, sprites, "walker", {w * 0.55f, ground + 30 * k}, 1.0f * k, true, false);
    DrawCharacter(device, sprites, "soldier", {w * 0.30f, ground + 40 * k}, 1.0f * k, false, true);

    // Interface: a panel with a title, a play button, the round pause button and the attack buttons.
    float ui = k;
    const Sprite& panel = *sprites.Find("panel");
    device.DrawQuad(Quad::FromRect(panel.texture, {w * 0.5f - 200 * ui, 40 * ui, 400 * ui, 180 * ui}));
    TextStyle title;
    title.size = static_cast<int>(34 * ui);
    title.face = FontFace::Bold;
    title.color = Color::FromRgb(0x2b2233);
    title.horizontal = HorizontalAlign::Center;
    device.DrawText("LAST EVAC", Vector2{w * 0.5f, 62 * ui}, title);
    title.size = static_cast<int>(20 * ui);
    title.face = FontFace::Regular;
    device.DrawText("Reach the helicopter!", Vector2{w * 0.5f, 108 * ui}, title);
    device.DrawQuad(Quad::FromRect(sprites.Find("button_rounded")->texture,
                                   {w * 0.5f - 90 * ui, 140 * ui, 180 * ui, 64 * ui}));
    TextStyle label;
    label.size = static_cast<int>(26 * ui);
    label.face = FontFace::Bold;
    label.horizontal = HorizontalAlign::Center;
    label.vertical = VerticalAlign::Middle;
    device.DrawText("PLAY", RectF{w * 0.5f - 90 * ui, 138 * ui, 180 * ui, 60 * ui}, label);
    // The icon takes 56% of the diameter with 22% free on either side. Above it 17% is free and
    // below it 27%, so it sits a little higher than the middle.
    auto roundButton = [&](const char* icon, float x, float y, float d) {
        device.DrawQuad(Quad::FromRect(sprites.Find("button_round")->texture, {x, y, d, d}));
        device.DrawQuad(Quad::FromRect(sprites.Find(icon)->texture,
                                       {x + d * 0.22f, y + d * 0.17f, d * 0.56f, d * 0.56f}));
    };
    roundButton("icon_pause", w - 100 * ui, 20 * ui, 80 * ui);
    const char* attacks[] = {"icon_shoot", "icon_melee", "icon_grenade", "icon_rocket", "icon_swap"};
    // Laid out from the right edge leftwards: at scale 1 and a width of 1280 the first button
    // starts at x = 1170 and the fifth at 770, with 10 pixels between neighbours.
    for (int i = 0; i < 5; ++i) roundButton(attacks[i], w - (110 + 100 * i) * ui, h - 110 * ui, 90 * ui);
    TextStyle coins;
    coins.size = static_cast<int>(28 * ui);
    coins.face = FontFace::Bold;
    coins.color = Color::FromRgb(0xffc531);
    device.DrawQuad(Quad::FromRect(sprites.Find("coin")->texture, {20 * ui, 20 * ui, 40 * ui, 40 * ui}));
    device.DrawText("120", Vector2{68 * ui, 24 * ui}, coins);

    // Drawn last so that nothing covers it, and in one flat colour so that a test can compare
    // single pixels.
    RectF marker{20 * ui, 80 * ui, 60 * ui, 40 * ui};
    device.FillRect(marker, Color(1, 0, 1));
    return marker;
}

// The values serve as indices into the file suffixes and the test names below, so a new mode needs
// an entry at the same position in both.
enum class Drawing { Accelerated, Software, SoftwareSdlGeometry };

class SdlWindow : public ::testing::TestWithParam<Drawing> {
protected:
    std::unique_ptr<SdlRenderDevice> device;

    // The GL driver stays loaded to the end of the run: its own start-up allocations are then still
    // reachable when the leak checker looks, instead of orphaned by its unloading.
    static void SetUpTestSuite() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }

    void SetUp() override {
        WindowOptions options;
        options.vsync = false;
        // Both software modes ask for a software device; only the compositing flag tells them
        // apart.
        options.software = GetParam() != Drawing::Accelerated;
        options.cpuCompositing = GetParam() == Drawing::Software;
        device = SdlRenderDevice::Create(options);
        // Without a display a missing window is expected and the test is skipped. With one it is a
        // real failure, which a skip would hide.
        if (!device) {
            if (!HasDisplay()) GTEST_SKIP() << "no display: the window tests need X (run under xvfb-run)";
            FAIL() << "a display is set but no window opened";
        }
    }
};

} // namespace

TEST_P(SdlWindow, OpensResizableHighDpiAwareAtTheDefaultSize) {
    EXPECT_FALSE(device->IsHeadless());
    EXPECT_EQ(device->WindowSize(), (SizeInt{1280, 720}));
    SizeInt drawable = device->DrawableSize();
    EXPECT_GE(drawable.width, 1280);
    // On a high-density screen the drawable is larger than the window: 2560 pixels for 1280 units
    // must give a scale of 2.
    EXPECT_FLOAT_EQ(device->PixelScale(), drawable.width / 1280.0f);
    Uint32 flags = SDL_GetWindowFlags(device->Window());
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
    EXPECT_FALSE(device->RendererName().empty());
    if (GetParam() != Drawing::Accelerated) {
        EXPECT_TRUE(device->IsSoftware());
        EXPECT_EQ(device->IsCpuCompositing(), GetParam() == Drawing::Software);
    }
}

TEST_P(SdlWindow, DemoFrameOfSpritesAndTextIsSavedAsPng) {
    SpriteLibrary sprites;
    ASSERT_GT(sprites.LoadAll(LASTEVAC_SOURCE_RESOURCES), 30);
    // Textures are made after loading and before drawing, because the quads take their texture
    // from the sprite.
    sprites.CreateTextures(*device);
    RectF marker = DrawDemoFrame(*device, sprites);
    const char* keep = std::getenv("LASTEVAC_RENDER_DEMO_PNG");
    const char* suffix[] = {".png", ".software.png", ".sdl-software.png"};
    // Each run and renderer has its own file: the test cases may run in parallel.
    std::string own =
        "lastevac_render_demo_" + std::to_string(getpid()) + suffix[static_cast<int>(GetParam())];
    // The variable gives the start of the path and the suffix is added to it: "/out/demo" becomes
    // "/out/demo.software.png" in the CPU mode. A file asked for this way is kept, the temporary
    // one is removed once read.
    std::string path = keep ? std::string(keep) + suffix[static_cast<int>(GetParam())]
                            : (std::filesystem::temp_directory_path() / own).string();
    ASSERT_TRUE(device->SaveScreenshot(path));
    // Read before Present, so that the counts belong to the frame just drawn.
    FrameStats stats = device->Stats();
    device->Present();

    Image png = Image::LoadPng(path);
    if (!keep) std::filesystem::remove(path);
    SizeInt drawable = device->DrawableSize();
    ASSERT_EQ(png.Width(), drawable.width);
    ASSERT_EQ(png.Height(), drawable.height);
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number and leaves alpha out, so only visible differences
    // count as separate colours.
    for (const Rgba8& p : png.Pixels()) colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GT(colours.size(), 500u);
    EXPECT_EQ(
        png.At(static_cast<int>(marker.x + marker.width / 2), static_cast<int>(marker.y + marker.height / 2)),
        Magenta);
    // A second sample just inside the corner shows that the rectangle begins where it was asked
    // to, not merely that its middle is filled.
    EXPECT_EQ(png.At(static_cast<int>(marker.x + 2), static_cast<int>(marker.y + 2)), Magenta);
    // The sky shows at the top of the frame: blue over red.
    const Rgba8& sky = png.At(drawable.width / 3, 5);
    EXPECT_GT(sky.b, sky.r + 60);
    // Sprites share one atlas page, so the frame needs few draw calls despite dozens of quads.
    EXPECT_GT(stats.quads, 50);
    EXPECT_LT(stats.drawCalls, 20);
}

// Frames composited on the CPU go into the window's texture in its own byte order; what a screenshot
// shows, before the next frame is drawn and after a second present of the same frame, is the picture
// a headless device paints.
TEST_P(SdlWindow, PresentedFrameIsWhatScreenshotsShowUntilTheNextIsDrawn) {
    if (GetParam() != Drawing::Software) GTEST_SKIP() << "reading back a presented frame is for CPU frames";
    SizeInt size = device->DrawableSize();
    SpriteLibrary sprites, headlessSprites;
    ASSERT_GT(sprites.LoadAll(LASTEVAC_SOURCE_RESOURCES), 30);
    ASSERT_GT(headlessSprites.LoadAll(LASTEVAC_SOURCE_RESOURCES), 30);
    // The headless device takes the drawable's size, since the scene scales with it. Each device
    // also gets a library of its own, because a sprite holds the texture made for one device.
    HeadlessRenderDevice headless(size.width, size.height);
    headlessSprites.CreateTextures(headless);
    DrawDemoFrame(headless, headlessSprites);
    const Image expected = headless.Screenshot();

    sprites.CreateTextures(*device);
    DrawDemoFrame(*device, sprites);
    device->Present();
    EXPECT_EQ(device->Screenshot().Pixels(), expected.Pixels());
    device->Present();
    EXPECT_EQ(device->Screenshot().Pixels(), expected.Pixels());
    device->BeginFrame(Color::Blue());
    device->Present();
    EXPECT_EQ(device->Screenshot().At(10, 10), (Rgba8{0, 0, 255, 255}));
}

TEST_P(SdlWindow, WindowEventsAreTakenAndOthersForwarded) {
    std::vector<Uint32> forwarded;
    device->SetEventForwarder([&](const SDL_Event& e) { forwarded.push_back(e.type); });
    SDL_PumpEvents();
    // Opening the window leaves events of its own. The queue is emptied and the device's collected
    // events are taken, so that the checks below see only what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    device->TakeWindowEvents();
    auto push = [&](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(device->Window());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    device->PumpEvents();
    EXPECT_FALSE(device->HasFocus());
    EXPECT_TRUE(device->IsMinimized());
    // Focus and minimized are lasting states, while the taken events tell what happened since the
    // last take. That is why both are checked, here and after the second batch.
    WindowEvents events = device->TakeWindowEvents();
    EXPECT_TRUE(events.focusLost);
    EXPECT_TRUE(events.minimized);
    EXPECT_FALSE(events.quit);
    // Searched for rather than compared as a whole list, since other events may be forwarded as
    // well.
    EXPECT_NE(std::find(forwarded.begin(), forwarded.end(), static_cast<Uint32>(SDL_USEREVENT)),
              forwarded.end());

    push(SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    device->PumpEvents();
    events = device->TakeWindowEvents();
    EXPECT_TRUE(events.restored);
    EXPECT_TRUE(events.focusGained);
    EXPECT_TRUE(events.quit);
    EXPECT_TRUE(device->HasFocus());
    EXPECT_FALSE(device->IsMinimized());
    EXPECT_TRUE(device->QuitRequested());
}

TEST_P(SdlWindow, ResizingIsReportedAndScreenshotsFollow) {
    SDL_SetWindowSize(device->Window(), 800, 600);
    bool resized = false;
    // The window system may answer a resize late, so the events are polled up to 100 times with 10
    // ms between tries, about a second in all, stopping at the first report.
    for (int i = 0; i < 100 && !resized; ++i) {
        device->PumpEvents();
        resized = device->TakeWindowEvents().resized;
        if (!resized) SDL_Delay(10);
    }
    EXPECT_TRUE(resized);
    EXPECT_EQ(device->WindowSize(), (SizeInt{800, 600}));
    // A new frame is begun after the resize, so the screenshot is of a frame drawn at the new
    // size.
    device->BeginFrame(Color::Blue());
    Image shot = device->Screenshot();
    EXPECT_EQ(shot.Width(), device->DrawableSize().width);
    EXPECT_EQ(shot.Height(), device->DrawableSize().height);
    EXPECT_EQ(shot.At(10, 10), (Rgba8{0, 0, 255, 255}));
    device->Present();
}

TEST_P(SdlWindow, FullscreenTogglesOnTheDesktop) {
    device->SetFullscreen(true);
    EXPECT_TRUE(device->IsFullscreen());
    device->SetFullscreen(false);
    EXPECT_FALSE(device->IsFullscreen());
}

// GoogleTest adds this to each test's name and accepts only letters, digits and underscores there.
std::string DrawingName(const ::testing::TestParamInfo<Drawing>& info) {
    static const char* const names[] = {"Accelerated", "Software", "SoftwareSdlGeometry"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlWindow,
                         ::testing::Values(Drawing::Accelerated, Drawing::Software,
                                           Drawing::SoftwareSdlGeometry),
                         DrawingName);
