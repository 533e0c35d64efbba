#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/device/BatchVertex.h"
#include "platform/render/device/FontLibrary.h"
#include "platform/render/device/LabelCache.h"
#include "platform/render/device/TexturePages.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The drawing surface of the game: a window (SdlRenderDevice) or memory (HeadlessRenderDevice).
// All positions are in drawable pixels, y down. Small textures share atlas pages (TexturePages), texts are
// rendered once and kept (LabelCache), and consecutive quads on one page go out as one draw call.
class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // --- window
    virtual bool IsHeadless() const = 0;
    virtual SizeInt WindowSize() const = 0;   // in the desktop's units (points on dense screens)
    virtual SizeInt DrawableSize() const = 0; // in pixels; what drawing coordinates refer to
    float PixelScale() const;                 // drawable pixels per window unit
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    // Reads the window events waiting in the system queue.
    virtual void PumpEvents() = 0;
    // What happened since the last call; the flags are then cleared.
    WindowEvents TakeWindowEvents();
    bool QuitRequested() const { return quitRequested; }
    bool IsMinimized() const { return minimized; }
    bool HasFocus() const { return focused; }

    // --- textures
    // atlas: small images may share a page with others (the usual case for sprites).
    TextureId CreateTexture(const Image& image, bool atlas = true);
    void DestroyTexture(TextureId texture);
    bool IsTexture(TextureId texture) const;
    SizeInt TextureSize(TextureId texture) const;
    int PageCount() const; // live texture pages, atlases included

    // --- drawing
    void BeginFrame(Color clear);
    void DrawQuad(const Quad& quad);
    void DrawQuads(std::span<const Quad> quads);
    void FillRect(const RectF& rect, Color color);

    // --- text
    TextLabel Label(std::string_view text, int size, FontFace face = FontFace::Regular,
                    HorizontalAlign align = HorizontalAlign::Left);
    SizeInt MeasureText(std::string_view text, const TextStyle& style);
    // The anchor is the point of the text's box named by the style's alignment. Returns the box drawn.
    RectF DrawText(std::string_view text, Vector2 anchor, const TextStyle& style);
    // Aligns the text inside the box as the style says.
    RectF DrawText(std::string_view text, const RectF& box, const TextStyle& style);
    FontLibrary& Fonts() { return fonts; }
    // Labels not drawn for this many frames give their textures back. Their pages are kept (within a
    // budget) for the next new texts, so damage numbers and timers do not make a texture each.
    void SetLabelIdleFrames(int frames) { labels.SetIdleFrames(frames); }
    std::size_t CachedLabelCount() const { return labels.CachedCount(); }
    std::size_t SpareLabelPageCount() const { return labels.SparePageCount(); }

    // --- frame end
    // The frame as drawn so far, in drawable pixels.
    Image Screenshot();
    bool SaveScreenshot(const std::string& path);
    void Present();
    const FrameStats& Stats() const { return stats; }              // this frame so far
    const FrameStats& LastFrameStats() const { return lastStats; } // the frame last presented
    std::uint64_t FrameIndex() const { return frameIndex; }

protected:
    using PageHandle = TexturePages::PageHandle;
    static constexpr PageHandle NoPage = TexturePages::NoPage;
    static constexpr int AtlasPadding = TexturePages::AtlasPadding;

    explicit RenderDevice(int maxTextureSize);

    // Back-end work. Page handles are small indices chosen here and reused after DestroyPage.
    virtual bool CreatePage(PageHandle page, int width, int height) = 0;
    virtual void UploadToPage(PageHandle page, int x, int y, const Image& image) = 0;
    virtual void DestroyPage(PageHandle page) = 0;
    virtual void ClearTarget(Color color) = 0;
    virtual void SubmitBatch(PageHandle page, std::span<const BatchVertex> vertices,
                             std::span<const int> indices) = 0;
    virtual Image ReadTarget() = 0;
    virtual void PresentTarget() = 0;

    void PostWindowEvents(const WindowEvents& events);
    void SetMinimized(bool value) { minimized = value; }
    void SetFocused(bool value) { focused = value; }
    // Back ends call this from their destructors, while their page storage still exists.
    void ReleaseAll();

private:
    using TextureEntry = TexturePages::Entry;

    // The back end's page work, as the texture pages ask for it.
    class PageStorage final : public TexturePages::Storage {
    public:
        explicit PageStorage(RenderDevice& device) : device(device) {}
        bool CreatePage(PageHandle page, int width, int height) override {
            return device.CreatePage(page, width, height);
        }
        void UploadToPage(PageHandle page, int x, int y, const Image& image) override {
            device.UploadToPage(page, x, y, image);
        }
        void DestroyPage(PageHandle page) override { device.DestroyPage(page); }

    private:
        RenderDevice& device;
    };

    void AppendQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Rgba8 color,
                    const TextureEntry* entry, PageHandle page);
    void AppendRepeated(const Quad& quad, const TextureEntry& entry, Rgba8 color);
    void Flush();

    PageStorage pageStorage{*this};
    TexturePages textures;

    PageHandle batchPage = NoPage;
    Color convertedColor = Color::White(); // the last quad colour and what it converted to
    Rgba8 converted = Rgba8::FromColor(convertedColor);
    std::vector<BatchVertex> batchVertices;
    std::vector<int> batchIndices;

    FontLibrary fonts;
    LabelCache labels{textures, fonts};
    std::vector<float> wrapBreaksU, wrapBreaksV;

    FrameStats stats;
    FrameStats lastStats;
    std::uint64_t frameIndex = 0;

    WindowEvents pendingEvents;
    bool quitRequested = false;
    bool minimized = false;
    bool focused = true;
};

} // namespace platform
