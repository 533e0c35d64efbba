#pragma once

#include "platform/render/device/RecordedFrame.h"
#include "platform/render/device/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

struct WindowOptions {
    std::string title = "Last Evac";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool software = false; // skip the accelerated renderer
    bool hidden = false;
    // Without a GPU, frames are painted by our own rasteriser and handed to SDL's software renderer
    // whole: several times faster than SDL's software geometry, most of all for turned sprites.
    bool cpuCompositing = true;
};

// A resizable, high-DPI aware window drawn with SDL_Renderer.
class SdlRenderDevice final : public RenderDevice {
public:
    // nullptr (and a logged error) when there is no display or no renderer.
    static std::unique_ptr<SdlRenderDevice> Create(const WindowOptions& options = {});
    ~SdlRenderDevice() override;

    bool IsHeadless() const override { return false; }
    SizeInt WindowSize() const override;
    SizeInt DrawableSize() const override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    // Polls SDL's queue: window events are taken here, every other event goes to the forwarder.
    void PumpEvents() override;

    // For an app loop that polls SDL itself: true when the event was a window event taken here.
    bool ProcessEvent(const SDL_Event& event);
    void SetEventForwarder(std::function<void(const SDL_Event&)> forwarder) {
        forward = std::move(forwarder);
    }

    const std::string& RendererName() const { return rendererName; }
    bool IsSoftware() const { return software; }
    bool IsCpuCompositing() const { return cpuFrame; }
    SDL_Window* Window() const { return window; }

protected:
    bool CreatePage(PageHandle page, int width, int height) override;
    void UploadToPage(PageHandle page, int x, int y, const Image& image) override;
    void DestroyPage(PageHandle page) override;
    void ClearTarget(Color color) override;
    void SubmitBatch(PageHandle page, std::span<const BatchVertex> vertices,
                     std::span<const int> indices) override;
    Image ReadTarget() override;
    void PresentTarget() override;

private:
    SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, int maxTextureSize, bool software,
                    bool cpuFrame, std::string rendererName, std::uint32_t frameFormat);
    void PaintFrame();
    void PresentComposited();

    SDL_Window* window;
    SDL_Renderer* renderer;
    bool software;
    bool cpuFrame;
    std::string rendererName;
    std::uint32_t frameFormat; // the SDL pixel format of composited frames
    SoftwareCompositor::PixelOrder pixelOrder = SoftwareCompositor::PixelOrder::Rgba;
    std::vector<SDL_Texture*> pages;
    // CPU compositing: pages and the frame live in memory, the frame goes to SDL once per present.
    std::vector<Image> cpuPages;
    RecordedFrame recorded;
    Image frame;
    std::uint64_t paintedVersion = ~0ull;   // the recorded version `frame` shows
    std::uint64_t presentedVersion = ~0ull; // the version after a frame painted into the texture was retired
    SDL_Texture* frameTexture = nullptr;
    std::function<void(const SDL_Event&)> forward;
};

} // namespace platform
