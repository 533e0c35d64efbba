#pragma once

#include "PreviewOptions.h"
#include "PreviewPage.h"
#include "platform/core/Component.h"
#include "platform/render/components/RenderSystem.h"

#include <memory>
#include <vector>

namespace preview {

// Runs the preview inside the engine's frame: reads the page keys in Update and draws the shown page
// and the tab bar as an overlay of the render system. Its pages keep textures on the render device, so
// destroy it (unload the scene) before the EngineServices that own the device go.
class PreviewController : public platform::Component {
public:
    // Builds every page (the rig page puts its characters into the active scene) and shows `start`.
    void Open(PageKind start);
    void ShowPage(int index);
    int CurrentPage() const { return current; }

    void Update() override;
    void OnDestroy() override;

private:
    PageFrame MakeFrame(platform::RenderDevice& device) const;
    float TabBarHeight(float uiScale) const;
    platform::RectF TabRect(const PageFrame& frame, int index) const;
    void DrawTabBar(const PageFrame& frame);
    void Draw(platform::RenderDevice& device);

    std::vector<std::unique_ptr<PreviewPage>> pages;
    int current = 0;
    platform::RenderSystem::OverlayId overlay = 0;
};

} // namespace preview
