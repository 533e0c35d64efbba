/*
 * Collects quads into batches that share one texture page, and manages the pages, texture ids and
 * cached text labels those quads draw from. A texture is a rectangle on a page, either packed into
 * a shared atlas or alone on a page of its own. DrawText looks up or renders a label and then
 * draws it through DrawQuad like other quads. Pages given up during a frame stay alive until
 * Present has flushed the last batch, because queued quads may still refer to them. Present then
 * ages the labels and frees the pages, in that order.
 */
#include "platform/render/RenderDevice.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {
namespace {

// A texture id holds slot + 1 in its low 20 bits and the slot's generation in the 12 bits above.
constexpr std::uint32_t SlotBits = 20;
constexpr std::uint32_t SlotMask = (1u << SlotBits) - 1;
// Room for 16384 quads of four vertices, so indices within a batch stay below 65536.
constexpr std::size_t MaxBatchVertices = 1 << 16;
// Enough for a grid of 32 by 32 pieces from one quad.
constexpr int MaxRepeatPieces = 1024;
constexpr std::size_t MaxCachedLabels = 4096;
// Spare label pages are kept up to this many, and this many pixels in all (4 MB).
constexpr std::size_t MaxSpareLabelPages = 256;
constexpr std::size_t MaxSpareLabelPixels = 1 << 20;
// A spare page is used for a text covering at least a quarter of it, so big pages stay for big texts.
constexpr int MaxSpareLabelWaste = 4;

// Surrounds an image with copies of its edge pixels, so filtering at a sprite's border never picks up a
// neighbour in the atlas and tiles repeat without seams.
Image Extruded(const Image& image, int pad) {
    int w = image.Width(), h = image.Height();
    Image out(w + 2 * pad, h + 2 * pad);
    out.Blit(image, pad, pad);
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < pad; ++k) {
            out.At(k, y + pad) = image.At(0, y);
            out.At(w + pad + k, y + pad) = image.At(w - 1, y);
        }
    }
    // Must follow the side columns: whole rows are copied, padding included, so the corners
    // receive the image's corner pixels.
    for (int k = 0; k < pad; ++k) {
        for (int x = 0; x < out.Width(); ++x) {
            out.At(x, k) = out.At(x, pad);
            out.At(x, h + pad + k) = out.At(x, h + pad - 1);
        }
    }
    return out;
}

// The positions, along one side of a quad (0..1), where a repeated texture wraps.
// Fills `breaks`, whose memory the caller keeps between quads.
void WrapBreaks(float from, float to, std::vector<float>& breaks) {
    breaks.assign(1, 0.0f);
    float lo = std::min(from, to), hi = std::max(from, to);
    float span = to - from;
    // A span of nearly zero crosses no wrap and would spoil the division below, so only the two
    // ends remain.
    if (std::fabs(span) > 1e-6f) {
        // From 0 to 2.5 the wraps at 1 and 2 give 0.4 and 0.8, so the side is cut at 0, 0.4, 0.8
        // and 1.
        for (float k = std::floor(lo) + 1; k < hi - 1e-5f; k += 1) {
            float s = (k - from) / span;
            if (s > 1e-5f && s < 1 - 1e-5f) breaks.push_back(s);
        }
    }
    breaks.push_back(1.0f);
    // A mirrored range finds its breaks in falling order: from 2.5 to 0 they come as 0.6, then
    // 0.2.
    std::sort(breaks.begin(), breaks.end());
}

// Moves the inner breaks to whole pixels between from and to, leaving both ends alone. On a side
// from 10 to 20, a break at 0.25 lies at 12.5, rounds to 13 and becomes 0.3.
void SnapBreaks(std::vector<float>& breaks, float from, float to) {
    float span = to - from;
    if (std::fabs(span) < 1) return;
    for (std::size_t i = 1; i + 1 < breaks.size(); ++i) {
        float snapped = std::round(from + span * breaks[i]);
        // The lower bound is the break already snapped before this one, so the list stays
        // ascending. Two breaks may meet on the same pixel, which leaves a piece of zero width
        // between them.
        breaks[i] = std::clamp((snapped - from) / span, breaks[i - 1], 1.0f);
    }
}

} // namespace

// Atlas pages are squares of pageSize, held between 64 and 2048 even where larger textures are
// allowed. Images on their own page are limited by maxTextureSide instead.
RenderDevice::RenderDevice(int maxTextureSize)
    : maxTextureSide(std::max(64, maxTextureSize)), pageSize(std::clamp(maxTextureSize, 64, 2048)) {
    // Reserved so that retiring labels never allocates.
    spareLabelNodes.reserve(MaxSpareLabelPages);
    spareLabelPages.reserve(MaxSpareLabelPages);
}

RenderDevice::~RenderDevice() = default;

float RenderDevice::PixelScale() const {
    SizeInt window = WindowSize();
    SizeInt drawable = DrawableSize();
    // A window without width counts as unscaled, which avoids dividing by zero. A window 800 wide
    // with 1600 drawable pixels gives 2.
    return window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
}

WindowEvents RenderDevice::TakeWindowEvents() {
    WindowEvents events = pendingEvents;
    // Each event is handed out once; the lasting states (quitRequested, minimized, focused) are
    // kept apart and not reset here.
    pendingEvents = {};
    return events;
}

void RenderDevice::PostWindowEvents(const WindowEvents& e) {
    // Events add up until they are taken, so several posts between two takes lose nothing. Where
    // one post carries both minimized and restored, or both focusLost and focusGained, the later
    // test below wins.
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

RenderDevice::PageHandle RenderDevice::NewPage(int width, int height, bool atlas) {
    // A handle is an index into pages, so freed pages leave their slot in place and the first
    // unused one is taken again. Slots still queued in pagesToFree are passed over, or FreePages
    // would destroy the new page.
    std::size_t slot = 0;
    while (slot < pages.size() && (pages[slot].alive || std::count(pagesToFree.begin(), pagesToFree.end(),
                                                                   static_cast<PageHandle>(slot)) > 0))
        ++slot;
    if (slot == pages.size()) pages.emplace_back();
    auto handle = static_cast<PageHandle>(slot);
    if (!CreatePage(handle, width, height)) return NoPage;
    Page& page = pages[slot];
    page.width = width;
    page.height = height;
    page.alive = true;
    page.atlas = atlas;
    page.textures = 0;
    page.packer = atlas ? std::make_unique<AtlasPacker>(width, height) : nullptr;
    return handle;
}

TextureId RenderDevice::CreateTexture(const Image& image, bool atlas) {
    if (image.Empty()) {
        Log::Warning("cannot make a texture of an empty image");
        return NoTexture;
    }
    int w = image.Width(), h = image.Height();
    TextureEntry entry;
    entry.width = w;
    entry.height = h;
    // The padded image must fit the page's width and half its height. With pages of 2048, one
    // whose padded height is over 1024 gets a page of its own.
    bool packed = atlas && w + 2 * AtlasPadding <= pageSize && h + 2 * AtlasPadding <= pageSize / 2;
    if (packed) {
        int pw = w + 2 * AtlasPadding, ph = h + 2 * AtlasPadding;
        std::optional<AtlasPacker::Position> spot;
        for (std::size_t i = 0; i < pages.size() && !spot; ++i) {
            Page& p = pages[i];
            // A page waiting to be freed takes no new textures, since FreePages destroys it
            // without looking at its count again.
            bool dying = std::count(pagesToFree.begin(), pagesToFree.end(), static_cast<PageHandle>(i)) > 0;
            if (!p.alive || !p.atlas || dying) continue;
            spot = p.packer->Insert(pw, ph);
            if (spot) entry.page = static_cast<PageHandle>(i);
        }
        if (!spot) {
            entry.page = NewPage(pageSize, pageSize, true);
            if (entry.page == NoPage) return NoTexture;
            spot = pages[static_cast<std::size_t>(entry.page)].packer->Insert(pw, ph);
        }
        // An image of SizeOnly still gets its place and its id; there is just nothing to upload.
        if (image.HasPixels()) UploadToPage(entry.page, spot->x, spot->y, Extruded(image, AtlasPadding));
        // The entry covers the image proper. The border copied around it lies outside and is
        // reached only by filtering.
        entry.x = spot->x + AtlasPadding;
        entry.y = spot->y + AtlasPadding;
    } else {
        if (w > maxTextureSide || h > maxTextureSide) {
            Log::Error("cannot make a texture of " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels: the largest is " + std::to_string(maxTextureSide));
            return NoTexture;
        }
        entry.page = NewPage(w, h, false);
        if (entry.page == NoPage) return NoTexture;
        if (image.HasPixels()) UploadToPage(entry.page, 0, 0, image);
    }
    return AddTextureEntry(entry);
}

TextureId RenderDevice::AddTextureEntry(TextureEntry entry) {
    // This count decides when DestroyTexture may give up the page, so each entry made here is
    // matched by one decrement in ReleaseEntry.
    pages[static_cast<std::size_t>(entry.page)].textures++;
    entry.alive = true;

    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(textures.size());
        // The id stores slot + 1, so the highest usable slot is SlotMask - 1.
        if (slot >= SlotMask) {
            Log::Error("too many textures");
            return NoTexture;
        }
        textures.emplace_back();
    }
    // The generation belongs to the slot and must survive the overwrite, because it tells the new
    // id from ids of earlier textures there.
    entry.generation = textures[slot].generation;
    textures[slot] = entry;
    // Slot 0 in generation 0 gives id 1; after one release the same slot gives 1048577. The + 1
    // keeps the low bits of a valid id from being zero.
    return ((entry.generation & 0xfff) << SlotBits) | (slot + 1);
}

const RenderDevice::TextureEntry* RenderDevice::Lookup(TextureId texture) const {
    std::uint32_t slot = (texture & SlotMask);
    if (slot == 0 || slot > textures.size()) return nullptr;
    const TextureEntry& entry = textures[slot - 1];
    // A released slot fails the first test, and a reused one fails the second for an older id,
    // because ReleaseEntry raised the generation.
    if (!entry.alive || (entry.generation & 0xfff) != (texture >> SlotBits)) return nullptr;
    return &entry;
}

bool RenderDevice::IsTexture(TextureId texture) const {
    return Lookup(texture) != nullptr;
}

SizeInt RenderDevice::TextureSize(TextureId texture) const {
    const TextureEntry* entry = Lookup(texture);
    return entry ? SizeInt{entry->width, entry->height} : SizeInt{};
}

int RenderDevice::PageCount() const {
    // Queued pages still count as alive until FreePages runs, so they are subtracted. Spare label
    // pages are included, as they keep their memory.
    return static_cast<int>(
               std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.alive; })) -
           static_cast<int>(pagesToFree.size());
}

// Ends a texture's id and returns the page it was on, leaving that page's fate to the caller:
// DestroyTexture may queue it, RetireLabelTexture keeps it as a spare. An unknown or already
// released id changes nothing and gives NoPage.
RenderDevice::PageHandle RenderDevice::ReleaseEntry(TextureId texture) {
    if (!Lookup(texture)) return NoPage;
    std::uint32_t slot = (texture & SlotMask) - 1;
    TextureEntry& entry = textures[slot];
    entry.alive = false;
    entry.generation++;
    freeSlots.push_back(slot);
    pages[static_cast<std::size_t>(entry.page)].textures--;
    return entry.page;
}

void RenderDevice::DestroyTexture(TextureId texture) {
    PageHandle page = ReleaseEntry(texture);
    // The page is only queued, since quads in the current batch may still use it. The space of a
    // single texture in an atlas is not handed back to the packer; the page goes once its last
    // texture is gone.
    if (page != NoPage && pages[static_cast<std::size_t>(page)].textures == 0) pagesToFree.push_back(page);
}

void RenderDevice::FreePages() {
    for (PageHandle handle : pagesToFree) {
        Page& page = pages[static_cast<std::size_t>(handle)];
        if (!page.alive) continue;
        DestroyPage(handle);
        // Resetting the page drops its packer and marks the slot as free for NewPage.
        page = Page{};
    }
    pagesToFree.clear();
}

// Drops all pages at once, with live textures and without drawing what is queued. Labels hold
// texture ids, and the spare list and the batch hold page handles, so they must be emptied
// together with the pages.
void RenderDevice::ReleaseAll() {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].alive) DestroyPage(static_cast<PageHandle>(i));
    }
    pages.clear();
    pagesToFree.clear();
    textures.clear();
    freeSlots.clear();
    labels.clear();
    spareLabelNodes.clear();
    spareLabelPages.clear();
    spareLabelPixels = 0;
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

void RenderDevice::Flush() {
    if (batchVertices.empty()) return;
    // batchPage is left as it is, so later quads on the same page simply start the next batch.
    SubmitBatch(batchPage, batchVertices, batchIndices);
    stats.drawCalls++;
    batchVertices.clear();
    batchIndices.clear();
}

void RenderDevice::AppendQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                              Rgba8 color, const TextureEntry* entry, PageHandle page) {
    // Must come before base is taken: a flush empties the buffers, and indices then start from 0
    // again.
    if (batchVertices.size() + 4 > MaxBatchVertices) Flush();
    int base = static_cast<int>(batchVertices.size());
    // Without a texture the sizes stay 0, so every corner gets the coordinates 0, 0.
    float pw = 1, ph = 1, ox = 0, oy = 0, sx = 0, sy = 0;
    if (entry) {
        const Page& p = pages[static_cast<std::size_t>(page)];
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
        // Coordinates go from the texture's own 0..1 to those of the page. A sprite 32 wide at x =
        // 100 on a page of 2048 maps 0.5 to 116 / 2048.
        vertex[i] = {corners[i].x, corners[i].y, color, (ox + uvs[i].x * sx) / pw, (oy + uvs[i].y * sy) / ph};
    }
    std::size_t firstIndex = batchIndices.size();
    batchIndices.resize(firstIndex + 6);
    int* index = batchIndices.data() + firstIndex;
    // Two triangles sharing the diagonal from corner 0 to corner 2; corners run top left, top
    // right, bottom right, bottom left.
    index[0] = base;
    index[1] = base + 1;
    index[2] = base + 2;
    index[3] = base;
    index[4] = base + 2;
    index[5] = base + 3;
    stats.quads++;
}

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
    // Finds a point inside the quad by going along the top and bottom edges, then between them, so
    // pieces also fit rotated quads.
    auto point = [&](float s, float t) {
        Vector2 top = Vector2::Lerp(q.corners[0], q.corners[1], s);
        Vector2 bottom = Vector2::Lerp(q.corners[3], q.corners[2], s);
        return Vector2::Lerp(top, bottom, t);
    };
    for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
        float va = vAt(vs[j]), vb = vAt(vs[j + 1]);
        // The tile is taken from the middle of the piece, because its ends lie on tile borders
        // where a tiny error could pick the wrong side. A piece from 1 to 2 has its middle at 1.5,
        // so tile 1 is subtracted and it samples 0 to 1.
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
        entry = Lookup(q.texture);
        if (!entry) return; // a destroyed texture draws nothing rather than someone else's pixels
        page = entry->page;
    }
    // Runs of quads share a colour (white, mostly): convert once per run.
    if (!(q.color == convertedColor)) {
        convertedColor = q.color;
        converted = Rgba8::FromColor(q.color);
    }
    Rgba8 color = converted;
    // Tested before the page is compared, so an invisible quad does not break up the batch.
    if (color.a == 0) return;
    if (page != batchPage) {
        // Flush submits with batchPage, so it has to run before the new page is stored. Untextured
        // quads use NoPage, which means that switching between them and sprites also starts a new
        // batch.
        Flush();
        batchPage = page;
    }
    // Coordinates that miss 0..1 only by rounding are not treated as repeats.
    constexpr float eps = 1e-4f;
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
    // Built in a member so a cached label costs no allocation.
    std::string& key = labelKey;
    // Size 16 in bold with the text Hello gives the key 16b|Hello. Colour is not part of it, since
    // the label is tinted only when drawn.
    key.clear();
    key += std::to_string(size);
    key += face == FontFace::Bold ? 'b' : 'r';
    // Alignment only changes how several lines sit against each other.
    if (text.find('\n') != std::string_view::npos) key += static_cast<char>('0' + static_cast<int>(align));
    key += '|';
    key += text;
    auto it = labels.find(key);
    if (it != labels.end()) {
        // EvictLabels measures a label's idle time from this frame number.
        it->second.lastUsed = frameIndex;
        return it->second.label;
    }
    TextLabel label;
    if (fonts.Render(text, size, face, align, labelImage)) {
        label.size = {labelImage.Width(), labelImage.Height()};
        label.texture = CreateLabelTexture(labelImage);
        stats.labelsRendered++;
    } else {
        // When nothing was rendered the measured size still serves layout, and the label is cached
        // all the same, so the next call does not try again.
        label.size = fonts.Measure(text, size, face);
    }
    if (spareLabelNodes.empty()) {
        labels.emplace(key, CachedLabel{label, frameIndex});
    } else {
        LabelMap::node_type node = std::move(spareLabelNodes.back());
        spareLabelNodes.pop_back();
        // The key of a map node may be changed only while the node is outside the map. Reusing
        // nodes of evicted labels spares an allocation per new text.
        node.key() = key;
        node.mapped() = CachedLabel{label, frameIndex};
        labels.insert(std::move(node));
    }
    return label;
}

// Puts the label on the smallest spare page that holds it, or on a new page of its own. A label of
// 40 by 10 covers 400 pixels, so pages of more than 1600 are passed over.
TextureId RenderDevice::CreateLabelTexture(const Image& image) {
    int w = image.Width(), h = image.Height();
    std::size_t best = spareLabelPages.size();
    long bestArea = 0;
    for (std::size_t i = 0; i < spareLabelPages.size(); ++i) {
        const Page& p = pages[static_cast<std::size_t>(spareLabelPages[i])];
        long area = static_cast<long>(p.width) * p.height;
        if (p.width < w || p.height < h || area > static_cast<long>(w) * h * MaxSpareLabelWaste) continue;
        if (best == spareLabelPages.size() || area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best == spareLabelPages.size()) return CreateTexture(image, false);

    PageHandle handle = spareLabelPages[best];
    // The order of the spares does not matter, so the last one fills the gap.
    spareLabelPages[best] = spareLabelPages.back();
    spareLabelPages.pop_back();
    spareLabelPixels -= static_cast<std::size_t>(bestArea);
    const Page& page = pages[static_cast<std::size_t>(handle)];
    // The text goes in the corner with a clear row and column beside it, so filtering at its edge
    // blends into nothing rather than into what the page held before.
    labelUpload.Reshape(std::min(w + 1, page.width), std::min(h + 1, page.height));
    labelUpload.Blit(image, 0, 0);
    UploadToPage(handle, 0, 0, labelUpload);
    TextureEntry entry;
    entry.page = handle;
    entry.width = w;
    entry.height = h;
    return AddTextureEntry(entry);
}

void RenderDevice::RetireLabelTexture(TextureId texture) {
    const TextureEntry* entry = Lookup(texture);
    if (!entry) return;
    const Page& page = pages[static_cast<std::size_t>(entry->page)];
    auto area = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
    // Only a page that this label had to itself can be reused, and both limits must hold with it
    // added. The limit on the number also keeps the list within the memory reserved by the
    // constructor.
    bool keep = !page.atlas && page.textures == 1 && spareLabelPages.size() < MaxSpareLabelPages &&
                spareLabelPixels + area <= MaxSpareLabelPixels;
    if (!keep) {
        DestroyTexture(texture);
        return;
    }
    // The page stays alive with no texture on it and is not queued for freeing. Present reaches
    // this through EvictLabels after its flush, so no queued quad still draws from a page that a
    // later label will overwrite.
    spareLabelPages.push_back(ReleaseEntry(texture));
    spareLabelPixels += area;
}

SizeInt RenderDevice::MeasureText(std::string_view text, const TextStyle& style) {
    return fonts.Measure(text, style.size, style.face);
}

RectF RenderDevice::DrawText(std::string_view text, Vector2 anchor, const TextStyle& style) {
    stats.textLabels++;
    TextLabel label = Label(text, style.size, style.face, style.horizontal);
    float w = static_cast<float>(label.size.width), h = static_cast<float>(label.size.height);
    float x = anchor.x, y = anchor.y;
    // The anchor is the point the text is aligned to. A label 101 wide, centred at 200, starts at
    // 149.5, which is rounded to 150 below.
    if (style.horizontal == HorizontalAlign::Center) x -= w * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) x -= w;
    if (style.vertical == VerticalAlign::Middle) y -= h * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) y -= h;
    // Whole pixels keep glyphs crisp.
    RectF box{std::round(x), std::round(y), w, h};
    // The box is returned even when there is no texture to draw, so callers can still lay things
    // out by it.
    if (label.texture != NoTexture) DrawQuad(Quad::FromRect(label.texture, box, style.color));
    return box;
}

RectF RenderDevice::DrawText(std::string_view text, const RectF& box, const TextStyle& style) {
    // Picks the point of the box that matches the alignment and leaves the rest to the other
    // overload. The text is neither clipped nor wrapped to the box.
    Vector2 anchor{box.x, box.y};
    if (style.horizontal == HorizontalAlign::Center) anchor.x += box.width * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) anchor.x += box.width;
    if (style.vertical == VerticalAlign::Middle) anchor.y += box.height * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) anchor.y += box.height;
    return DrawText(text, anchor, style);
}

void RenderDevice::EvictLabels() {
    bool overFull = labels.size() > MaxCachedLabels;
    for (auto it = labels.begin(); it != labels.end();) {
        std::uint64_t idle = frameIndex - it->second.lastUsed;
        if (idle > static_cast<std::uint64_t>(labelIdleFrames) || (overFull && idle > 0)) {
            RetireLabelTexture(it->second.label.texture);
            // The next position is taken first, because extracting or erasing the label ends the
            // use of its iterator for this walk.
            auto next = std::next(it);
            if (spareLabelNodes.size() < MaxSpareLabelPages)
                spareLabelNodes.push_back(labels.extract(it));
            else
                labels.erase(it);
            it = next;
        } else {
            ++it;
        }
    }
}

// --- frame end

Image RenderDevice::Screenshot() {
    // Quads still waiting in the batch would otherwise be absent from the picture.
    Flush();
    return ReadTarget();
}

bool RenderDevice::SaveScreenshot(const std::string& path) {
    Image shot = Screenshot();
    return shot.SavePng(path);
}

void RenderDevice::Present() {
    Flush();
    PresentTarget();
    // Copied after the flush, so the frame's last draw call is counted.
    lastStats = stats;
    stats = {};
    ++frameIndex;
    // Labels go before FreePages, so pages they give up are destroyed in this same call.
    EvictLabels();
    FreePages();
}

} // namespace platform
