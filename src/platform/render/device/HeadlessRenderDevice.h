#pragma once

#include "platform/render/device/RecordedFrame.h"
#include "platform/render/device/RenderDevice.h"

#include <vector>

namespace platform {

// Draws into memory: no window, same sizes, batching, statistics and text layout as the windowed
// device. Screenshots paint the frame's quads on the CPU, so tests can check colours and layout.
class HeadlessRenderDevice final : public RenderDevice {
public:
    explicit HeadlessRenderDevice(int width = 1280, int height = 720);
    ~HeadlessRenderDevice() override;

    bool IsHeadless() const override { return true; }
    SizeInt WindowSize() const override { return size; }
    SizeInt DrawableSize() const override { return size; }
    void SetFullscreen(bool value) override { fullscreen = value; }
    bool IsFullscreen() const override { return fullscreen; }
    void PumpEvents() override {}

    // As if the user had resized the window.
    void Resize(int width, int height);
    // Lets tests and replays feed window happenings (focus loss, minimise, quit).
    void SimulateWindowEvents(const WindowEvents& events) { PostWindowEvents(events); }
    // Keeping the frame's triangles costs a copy per batch; long headless runs that never take
    // screenshots can turn it off.
    void SetKeepFrames(bool keep) { keepFrames = keep; }
    // A run that never reads a frame back keeps no page pixels either (pages keep their sizes and
    // packing); screenshots of it are blank. Set before any texture is made.
    void SetKeepPixels(bool keep) { keepPixels = keep; }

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
    SizeInt size;
    bool fullscreen = false;
    bool keepFrames = true;
    bool keepPixels = true;
    std::vector<Image> pages; // premultiplied, for painting screenshots
    RecordedFrame frame;
};

} // namespace platform
