/*
 * Turns quads and text into batches of triangles, one texture page per batch, and hands them to
 * the virtual hooks of the concrete device. Drawing appends to shared vertex and index buffers,
 * which are flushed when the page changes, the batch is full, or the frame is read or presented.
 * Text becomes a cached white label drawn as a tinted quad. A frame runs from `BeginFrame` through
 * the draw calls to `Present`, which also closes the statistics and ages the label cache.
 */
#include "platform/render/device/RenderDevice.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// 65536 vertices, or 16384 quads of four.
constexpr std::size_t MaxBatchVertices = 1 << 16;
constexpr int MaxRepeatPieces = 1024;

// The positions, along one side of a quad (0..1), where a repeated texture wraps.
// Fills `breaks`, whose memory the caller keeps between quads.
void WrapBreaks(float from, float to, std::vector<float>& breaks) {
    // From 0.5 to 2.5 the wraps at 1 and 2 lie at (1 - 0.5) / 2 = 0.25 and 0.75, giving 0, 0.25,
    // 0.75, 1. A flipped range has a negative span and finds its breaks in descending order, hence
    // the sort at the end.
    breaks.assign(1, 0.0f);
    float lo = std::min(from, to), hi = std::max(from, to);
    float span = to - from;
    if (std::fabs(span) > 1e-6f) {
        for (float k = std::floor(lo) + 1; k < hi - 1e-5f; k += 1) {
            float s = (k - from) / span;
            if (s > 1e-5f && s < 1 - 1e-5f) breaks.push_back(s);
        }
    }
    breaks.push_back(1.0f);
    std::sort(breaks.begin(), breaks.end());
}

// Moves the inner breaks to whole pixels and leaves both ends alone. On a side from 10 to 20,
// break 0.25 is pixel 12.5, which rounds to 13 and becomes 0.3.
void SnapBreaks(std::vector<float>& breaks, float from, float to) {
    float span = to - from;
    if (std::fabs(span) < 1) return;
    for (std::size_t i = 1; i + 1 < breaks.size(); ++i) {
        float snapped = std::round(from + span * breaks[i]);
        // The lower bound is the break before it, already snapped, so the breaks stay in order
        // even when two land on the same pixel.
        breaks[i] = std::clamp((snapped - from) / span, breaks[i - 1], 1.0f);
    }
}

} // namespace

RenderDevice::RenderDevice(int maxTextureSize) : textures(pageStorage, maxTextureSize) {}

RenderDevice::~RenderDevice() = default;

float RenderDevice::PixelScale() const {
    SizeInt window = WindowSize();
    SizeInt drawable = DrawableSize();
    // A 2560 pixel drawable in a 1280 wide window gives 2; a window without width counts as
    // unscaled.
    return window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
}

WindowEvents RenderDevice::TakeWindowEvents() {
    WindowEvents events = pendingEvents;
    pendingEvents = {};
    return events;
}

// Flags are merged, so several posts before one `TakeWindowEvents` all survive, while the
// minimised and focus states persist after the take. When one post carries both opposites, the
// later test wins: restored over minimised, gained over lost.
void RenderDevice::PostWindowEvents(const WindowEvents& e) {
    pendingEvents.quit |= e.quit;
    pendingEvents.resized |= e.resized;
    pendingEvents.minimized |= e.minimized;
    pendingEvents.restored |= e.restored;
    pendingEvents.focusLost |= e.focusLost;
    pendingEvents.focusGained |= e.focusGained;
    if (e.quit) quitRequested = true;
    if (e.minimized) minimized = true;
    if (e.restored) minimized = false;
    if (e.focusLost) focused = false;
    if (e.focusGained) focused = true;
}

// --- textures

TextureId RenderDevice::CreateTexture(const Image& image, bool atlas) {
    return textures.Create(image, atlas);
}

void RenderDevice::DestroyTexture(TextureId texture) {
    textures.Destroy(texture);
}

bool RenderDevice::IsTexture(TextureId texture) const {
    return textures.Lookup(texture) != nullptr;
}

SizeInt RenderDevice::TextureSize(TextureId texture) const {
    const TextureEntry* entry = textures.Lookup(texture);
    return entry ? SizeInt{entry->width, entry->height} : SizeInt{};
}

int RenderDevice::PageCount() const {
    return textures.PageCount();
}

void RenderDevice::ReleaseAll() {
    textures.ReleaseAll();
    // Cached labels and queued quads refer to pages that have just been released, so both are
    // dropped with them.
    labels.Forget();
    batchVertices.clear();
    batchIndices.clear();
    batchPage = NoPage;
}

// --- drawing

void RenderDevice::BeginFrame(Color clear) {
    // Whatever was queued would be painted over anyway.
    batchVertices.clear();
    batchIndices.clear();
    ClearTarget(clear);
}

// Both buffers empty together because indices count from the start of `batchVertices`. `batchPage`
// stays, so a batch split for size carries on with the same page.
void RenderDevice::Flush() {
    if (batchVertices.empty()) return;
    SubmitBatch(batchPage, batchVertices, batchIndices);
    stats.drawCalls++;
    batchVertices.clear();
    batchIndices.clear();
}

void RenderDevice::AppendQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                              Rgba8 color, const TextureEntry* entry, PageHandle page) {
    // Has to come before `base` is taken, since a flush restarts vertex numbering at zero.
    if (batchVertices.size() + 4 > MaxBatchVertices) Flush();
    int base = static_cast<int>(batchVertices.size());
    // Without a texture these defaults turn every coordinate into 0 / 1 = 0.
    float pw = 1, ph = 1, ox = 0, oy = 0, sx = 0, sy = 0;
    if (entry) {
        const TexturePages::Page& p = textures.PageAt(page);
        pw = static_cast<float>(p.width);
        ph = static_cast<float>(p.height);
        ox = static_cast<float>(entry->x);
        oy = static_cast<float>(entry->y);
        sx = static_cast<float>(entry->width);
        sy = static_cast<float>(entry->height);
    }
    // Grown in place: the buffers keep their memory from frame to frame.
    batchVertices.resize(batchVertices.size() + 4);
    BatchVertex* vertex = batchVertices.data() + base;
    for (std::size_t i = 0; i < 4; ++i) {
        // Maps texture coordinates to page coordinates: a texture 32 wide at x 64 on a page 256
        // wide takes u 0.5 to (64 + 16) / 256 = 0.3125.
        vertex[i] = {corners[i].x, corners[i].y, color, (ox + uvs[i].x * sx) / pw, (oy + uvs[i].y * sy) / ph};
    }
    std::size_t firstIndex = batchIndices.size();
    batchIndices.resize(firstIndex + 6);
    int* index = batchIndices.data() + firstIndex;
    // Two triangles share the diagonal from corner 0 to corner 2; base 8 gives 8, 9, 10 and 8, 10,
    // 11.
    index[0] = base;
    index[1] = base + 1;
    index[2] = base + 2;
    index[3] = base;
    index[4] = base + 2;
    index[5] = base + 3;
    stats.quads++;
}

// Cuts the quad into one piece per repeat, since a texture may share its page with others and
// coordinates past its edge would sample those.
void RenderDevice::AppendRepeated(const Quad& q, const TextureEntry& entry, Rgba8 color) {
    std::vector<float>& us = wrapBreaksU;
    std::vector<float>& vs = wrapBreaksV;
    WrapBreaks(q.uvMin.x, q.uvMax.x, us);
    WrapBreaks(q.uvMin.y, q.uvMax.y, vs);
    // On an upright quad the seams between repeats go to whole pixels: renderers that round rectangles
    // to whole pixels would otherwise leave a gap there.
    const auto& c = q.corners;
    if (c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x) {
        SnapBreaks(us, c[0].x, c[1].x);
        SnapBreaks(vs, c[0].y, c[3].y);
    }
    int pieces = static_cast<int>((us.size() - 1) * (vs.size() - 1));
    auto uAt = [&](float s) { return q.uvMin.x + (q.uvMax.x - q.uvMin.x) * s; };
    auto vAt = [&](float t) { return q.uvMin.y + (q.uvMax.y - q.uvMin.y) * t; };
    if (pieces > MaxRepeatPieces) {
        // Far too many repeats for one quad: draw it once, stretched, rather than stall the frame.
        AppendQuad(q.corners, {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, color, &entry,
                   entry.page);
        return;
    }
    // Interpolates along the top and bottom edges, then between them, so rotated quads work too.
    // Neighbouring pieces compute their common corners from the same breaks and meet exactly.
    auto point = [&](float s, float t) {
        Vector2 top = Vector2::Lerp(q.corners[0], q.corners[1], s);
        Vector2 bottom = Vector2::Lerp(q.corners[3], q.corners[2], s);
        return Vector2::Lerp(top, bottom, t);
    };
    for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
        float va = vAt(vs[j]), vb = vAt(vs[j + 1]);
        // The middle of a piece tells which repeat it is in; an end lies on the seam, where
        // rounding could pick either side. A piece from 2 down to 1 has middle 1.5 and tile 1, so
        // it runs from 1 to 0 and stays mirrored.
        float vTile = std::floor((va + vb) * 0.5f);
        for (std::size_t i = 0; i + 1 < us.size(); ++i) {
            float ua = uAt(us[i]), ub = uAt(us[i + 1]);
            float uTile = std::floor((ua + ub) * 0.5f);
            float u0 = ua - uTile, u1 = ub - uTile, v0 = va - vTile, v1 = vb - vTile;
            AppendQuad({point(us[i], vs[j]), point(us[i + 1], vs[j]), point(us[i + 1], vs[j + 1]),
                        point(us[i], vs[j + 1])},
                       {Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}}, color, &entry,
                       entry.page);
        }
    }
}

void RenderDevice::DrawQuad(const Quad& q) {
    const TextureEntry* entry = nullptr;
    PageHandle page = NoPage;
    if (q.texture != NoTexture) {
        entry = textures.Lookup(q.texture);
        if (!entry) return; // a destroyed texture draws nothing rather than someone else's pixels
        page = entry->page;
    }
    // Runs of quads share a colour (white, mostly): convert once per run.
    if (!(q.color == convertedColor)) {
        convertedColor = q.color;
        converted = Rgba8::FromColor(q.color);
    }
    Rgba8 color = converted;
    // Tested before the page comparison, so an invisible quad never splits a batch.
    if (color.a == 0) return;
    // Flushing on each change keeps the drawing order: pages A, A, B, A take three batches.
    // Untextured quads count as a page of their own, `NoPage`.
    if (page != batchPage) {
        Flush();
        batchPage = page;
    }
    constexpr float eps = 1e-4f;
    // Min and max are taken because flipped quads have uvMin above uvMax; the tolerance keeps
    // rounding noise such as 1.00005 from counting as a repeat.
    bool repeats = std::min(q.uvMin.x, q.uvMax.x) < -eps || std::max(q.uvMin.x, q.uvMax.x) > 1 + eps ||
                   std::min(q.uvMin.y, q.uvMax.y) < -eps || std::max(q.uvMin.y, q.uvMax.y) > 1 + eps;
    if (entry && repeats) {
        AppendRepeated(q, *entry, color);
        return;
    }
    AppendQuad(q.corners, {q.uvMin, Vector2{q.uvMax.x, q.uvMin.y}, q.uvMax, Vector2{q.uvMin.x, q.uvMax.y}},
               color, entry, page);
}

void RenderDevice::DrawQuads(std::span<const Quad> quads) {
    for (const Quad& q : quads) DrawQuad(q);
}

void RenderDevice::FillRect(const RectF& rect, Color color) {
    DrawQuad(Quad::FromRect(NoTexture, rect, color));
}

// --- text

TextLabel RenderDevice::Label(std::string_view text, int size, FontFace face, HorizontalAlign align) {
    // Passing `frameIndex` marks the label as used in this frame, which postpones its eviction.
    return labels.Get(text, size, face, align, frameIndex, stats.labelsRendered);
}

SizeInt RenderDevice::MeasureText(std::string_view text, const TextStyle& style) {
    return fonts.Measure(text, style.size, style.face);
}

// The anchor is the point the alignment refers to: a label 101 wide centred on x 200 starts at
// 149.5, rounded to 150. The box is returned even when there is no texture to draw, as with empty
// text.
RectF RenderDevice::DrawText(std::string_view text, Vector2 anchor, const TextStyle& style) {
    stats.textLabels++;
    TextLabel label = Label(text, style.size, style.face, style.horizontal);
    float w = static_cast<float>(label.size.width), h = static_cast<float>(label.size.height);
    float x = anchor.x, y = anchor.y;
    if (style.horizontal == HorizontalAlign::Center) x -= w * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) x -= w;
    if (style.vertical == VerticalAlign::Middle) y -= h * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) y -= h;
    // Whole pixels keep glyphs crisp.
    RectF box{std::round(x), std::round(y), w, h};
    if (label.texture != NoTexture) DrawQuad(Quad::FromRect(label.texture, box, style.color));
    return box;
}

// Picks the point of the box that matches the alignment and draws from there; text larger than the
// box is neither clipped nor shrunk.
RectF RenderDevice::DrawText(std::string_view text, const RectF& box, const TextStyle& style) {
    Vector2 anchor{box.x, box.y};
    if (style.horizontal == HorizontalAlign::Center) anchor.x += box.width * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) anchor.x += box.width;
    if (style.vertical == VerticalAlign::Middle) anchor.y += box.height * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) anchor.y += box.height;
    return DrawText(text, anchor, style);
}

// --- frame end

Image RenderDevice::Screenshot() {
    // Quads still queued would otherwise be absent from the image.
    Flush();
    return ReadTarget();
}

bool RenderDevice::SaveScreenshot(const std::string& path) {
    Image shot = Screenshot();
    return shot.SavePng(path);
}

void RenderDevice::Present() {
    // The order matters: the last batch must be submitted before the statistics are saved and
    // before eviction can give up label textures it uses. Eviction in turn precedes
    // `FreeEmptiedPages`, as it may destroy the last texture on a page.
    Flush();
    PresentTarget();
    lastStats = stats;
    stats = {};
    ++frameIndex;
    labels.Evict(frameIndex);
    textures.FreeEmptiedPages();
}

} // namespace platform
