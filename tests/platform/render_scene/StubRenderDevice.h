#pragma once

// A device that keeps nothing and shows nothing, at a chosen window and drawable size. A test overrides
// the one hook it watches (the clear, a batch).

#include "platform/render/device/RenderDevice.h"

namespace rendertest {

class StubRenderDevice : public platform::RenderDevice {
public:
    StubRenderDevice(platform::SizeInt window, platform::SizeInt drawable)
        : RenderDevice(1024), window(window), drawable(drawable) {}
    ~StubRenderDevice() override { ReleaseAll(); }

    bool IsHeadless() const override { return true; }
    platform::SizeInt WindowSize() const override { return window; }
    platform::SizeInt DrawableSize() const override { return drawable; }
    void SetFullscreen(bool) override {}
    bool IsFullscreen() const override { return false; }
    void PumpEvents() override {}

protected:
    bool CreatePage(PageHandle, int, int) override { return true; }
    void UploadToPage(PageHandle, int, int, const platform::Image&) override {}
    void DestroyPage(PageHandle) override {}
    void ClearTarget(platform::Color) override {}
    void SubmitBatch(PageHandle, std::span<const platform::BatchVertex>, std::span<const int>) override {}
    platform::Image ReadTarget() override { return platform::Image(1, 1); }
    void PresentTarget() override {}

private:
    platform::SizeInt window, drawable;
};

} // namespace rendertest
