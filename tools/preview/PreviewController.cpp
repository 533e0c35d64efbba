/*
 * Owns the preview's pages and keeps one of them shown. Open must come first: it creates the pages
 * and registers the overlay whose callback draws them, and until then Update and Draw return at
 * once. Update handles keys and tab clicks, while Draw runs from the render system; both build
 * their frame from the current drawable size, so tabs are clicked where they are drawn.
 */
#include "PreviewController.h"

#include "PreviewStyle.h"
#include "RigPage.h"
#include "SoundPage.h"
#include "SpritePage.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/art/SpriteLibrary.h"

#include <algorithm>

namespace preview {

using namespace platform;

namespace {
constexpr float ReferenceHeight = 720; // the tool is laid out for a 1280x720 window and scales from there
constexpr const char* HelpText = "Left/Right or Tab: page    Esc: quit";
} // namespace

// Needs a current render system, because the pages take its device and sprites.
void PreviewController::Open(PageKind start) {
    RenderSystem* render = RenderSystem::Current();
    // Static, so the empty library outlives any page that keeps the reference.
    static const SpriteLibrary noSprites;
    const SpriteLibrary& sprites = render->Sprites() ? *render->Sprites() : noSprites;
    // The order must match PageKind, whose value is used as the index: Sprites 0, Rigs 1, Sounds
    // 2.
    pages.push_back(std::make_unique<SpritePage>(sprites, render->Device()));
    pages.push_back(std::make_unique<RigPage>(sprites));
    pages.push_back(std::make_unique<SoundPage>());
    overlay = render->AddOverlay([this](RenderDevice& device) { Draw(device); });
    // With no page current, ShowPage cannot take the start page for one already shown and return
    // early, which would leave page 0 hidden.
    current = -1;
    for (auto& page : pages) page->Show(false);
    ShowPage(static_cast<int>(start));
}

void PreviewController::ShowPage(int index) {
    int count = static_cast<int>(pages.size());
    if (count == 0) return;
    // Wraps in both directions. With three pages, -1 gives a remainder of -1, then 2, the last
    // page; 3 gives 0. Adding count is needed because the remainder of a negative number is not
    // positive in C++.
    index = ((index % count) + count) % count;
    if (index == current) return;
    if (current >= 0) pages[static_cast<std::size_t>(current)]->Show(false);
    current = index;
    pages[static_cast<std::size_t>(current)]->Show(true);
}

PageFrame PreviewController::MakeFrame(RenderDevice& device) const {
    SizeInt size = device.DrawableSize();
    // A drawable 1080 pixels high gives 1.5; one 360 high would give 0.5 and is held at 0.75 to
    // keep text from shrinking further.
    float uiScale = std::clamp(static_cast<float>(size.height) / ReferenceHeight, 0.75f, 3.0f);
    float bar = TabBarHeight(uiScale);
    return {device, RectF{0, bar, static_cast<float>(size.width), static_cast<float>(size.height) - bar},
            uiScale};
}

float PreviewController::TabBarHeight(float uiScale) const {
    return static_cast<float>(Scaled(40, uiScale));
}

// At scale 1 each tab is 150 wide with a gap of 4, so tab 1 starts at 4 + 154 = 158. The gap above
// comes off the height, so tabs end at the bar's lower edge.
RectF PreviewController::TabRect(const PageFrame& frame, int index) const {
    float width = static_cast<float>(Scaled(150, frame.uiScale));
    float gap = static_cast<float>(Scaled(4, frame.uiScale));
    return {gap + static_cast<float>(index) * (width + gap), gap, width, TabBarHeight(frame.uiScale) - gap};
}

void PreviewController::Update() {
    if (pages.empty()) return;
    if (Input::GetKeyDown(Key::Escape)) Application::Quit();
    bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    if (Input::GetKeyDown(Key::Right) || (Input::GetKeyDown(Key::Tab) && !shift)) ShowPage(current + 1);
    if (Input::GetKeyDown(Key::Left) || (Input::GetKeyDown(Key::Tab) && shift)) ShowPage(current - 1);

    RenderSystem* render = RenderSystem::Current();
    if (!render) return;
    PageFrame frame = MakeFrame(render->Device());
    if (auto click = ClickPosition(frame.device))
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (TabRect(frame, i).Contains(*click)) ShowPage(i);
    // Comes after the page switches, so a newly shown page is updated before its first draw.
    pages[static_cast<std::size_t>(current)]->Update(frame);
}

void PreviewController::OnDestroy() {
    // The overlay's callback captures this object, so it must be removed before the object goes.
    // The render system may already be gone, and 0 stands for no overlay.
    if (auto* render = RenderSystem::Current(); render && overlay) render->RemoveOverlay(overlay);
    overlay = 0;
}

void PreviewController::Draw(RenderDevice& device) {
    if (pages.empty()) return;
    PageFrame frame = MakeFrame(device);
    // The page goes first so that the tab bar covers whatever it draws above its area.
    pages[static_cast<std::size_t>(current)]->Draw(frame);
    DrawTabBar(frame);
}

void PreviewController::DrawTabBar(const PageFrame& frame) {
    RenderDevice& d = frame.device;
    float width = static_cast<float>(d.DrawableSize().width);
    d.FillRect({0, 0, width, frame.area.y}, Style::Panel);
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        RectF tab = TabRect(frame, i);
        bool shown = i == current;
        d.FillRect(tab, shown ? Style::Highlight : Style::Frame);
        DrawLabel(d, pages[static_cast<std::size_t>(i)]->Title(), tab, Scaled(15, frame.uiScale),
                  shown ? Style::Text : Style::Dim, HorizontalAlign::Center, VerticalAlign::Middle,
                  shown ? FontFace::Bold : FontFace::Regular);
    }
    float margin = static_cast<float>(Scaled(12, frame.uiScale));
    DrawLabel(d, HelpText, {0, 0, width - margin, frame.area.y}, Scaled(12, frame.uiScale), Style::Dim,
              HorizontalAlign::Right);
}

} // namespace preview
