#pragma once

#include "platform/render/AtlasPacker.h"
#include "platform/render/BatchVertex.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A cached rendering of a text, ready to draw as a quad.
struct TextLabel {
    TextureId texture = NoTexture;
    SizeInt size;
};

// The drawing surface of the game: a window (SdlRenderDevice) or memory (HeadlessRenderDevice).
// All positions are in drawable pixels, y down. Small textures share atlas pages, and consecutive quads
// on one page go out as one draw call.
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
    void SetLabelIdleFrames(int frames) { labelIdleFrames = frames; }
    std::size_t CachedLabelCount() const { return labels.size(); }
    std::size_t SpareLabelPageCount() const { return spareLabelPages.size(); }

    // --- frame end
    // The frame as drawn so far, in drawable pixels.
    Image Screenshot();
    bool SaveScreenshot(const std::string& path);
    void Present();
    const FrameStats& Stats() const { return stats; }              // this frame so far
    const FrameStats& LastFrameStats() const { return lastStats; } // the frame last presented
    std::uint64_t FrameIndex() const { return frameIndex; }

protected:
    using PageHandle = int;
    static constexpr PageHandle NoPage = -1;
    static constexpr int AtlasPadding = 2;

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
    struct Page {
        int width = 0;
        int height = 0;
        bool alive = false;
        bool atlas = false;
        int textures = 0;
        std::unique_ptr<AtlasPacker> packer;
    };
    struct TextureEntry {
        PageHandle page = NoPage;
        int x = 0, y = 0, width = 0, height = 0;
        std::uint32_t generation = 0;
        bool alive = false;
    };
    struct CachedLabel {
        TextLabel label;
        std::uint64_t lastUsed = 0;
    };

    using LabelMap = std::unordered_map<std::string, CachedLabel>;

    const TextureEntry* Lookup(TextureId texture) const;
    PageHandle NewPage(int width, int height, bool atlas);
    TextureId AddTextureEntry(TextureEntry entry);
    // Frees the texture's slot; returns its page, which the caller frees or keeps.
    PageHandle ReleaseEntry(TextureId texture);
    TextureId CreateLabelTexture(const Image& image);
    void RetireLabelTexture(TextureId texture);
    void AppendQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Rgba8 color,
                    const TextureEntry* entry, PageHandle page);
    void AppendRepeated(const Quad& quad, const TextureEntry& entry, Rgba8 color);
    void Flush();
    void EvictLabels();
    void FreePages();

    int maxTextureSide;
    int pageSize;
    std::vector<Page> pages;
    std::vector<PageHandle> pagesToFree; // freed after the frame, whose batches may still use them
    std::vector<TextureEntry> textures;
    std::vector<std::uint32_t> freeSlots;

    PageHandle batchPage = NoPage;
    Color convertedColor = Color::White(); // the last quad colour and what it converted to
    Rgba8 converted = Rgba8::FromColor(convertedColor);
    std::vector<BatchVertex> batchVertices;
    std::vector<int> batchIndices;

    FontLibrary fonts;
    LabelMap labels;
    std::vector<LabelMap::node_type> spareLabelNodes; // evicted entries, whose key strings keep their memory
    std::vector<PageHandle> spareLabelPages;          // label pages holding no texture, ready for new texts
    std::size_t spareLabelPixels = 0;
    Image labelImage;  // the text being rendered
    Image labelUpload; // the same with a clear row and column, for a spare page larger than the text
    std::string labelKey;
    std::vector<float> wrapBreaksU, wrapBreaksV;
    int labelIdleFrames = 120;

    FrameStats stats;
    FrameStats lastStats;
    std::uint64_t frameIndex = 0;

    WindowEvents pendingEvents;
    bool quitRequested = false;
    bool minimized = false;
    bool focused = true;
};

} // namespace platform
