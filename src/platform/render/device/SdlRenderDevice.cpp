/*
 * Opens a window through SDL and carries out the page, batch and frame work that RenderDevice asks
 * of a back end. One flag, cpuFrame, fixed at creation, splits nearly all of it in two. With the
 * flag off, pages are SDL textures and batches go straight to SDL_Renderer. With it on, pages are
 * images in memory, clears and batches are only recorded, and the picture is painted when a
 * screenshot or a present needs it. Version numbers of the recording, kept beside the painted
 * image and the window's texture, decide whether an earlier picture can be reused.
 */
#include "platform/render/device/SdlRenderDevice.h"

#include "platform/core/Log.h"
#include "platform/render/device/SoftwareCompositor.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// SDL_RENDER_DRIVER=software asks for drawing on the CPU; it then gets all of it, the window's
// framebuffer included, so that no GL driver is loaded (on a machine without a GPU that driver alone
// is tens of megabytes).
bool SoftwareAskedFor() {
    // SDL also looks for hints in the environment, so the variable works without any call here; an
    // unset hint comes back as null.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// Returns null only when the software renderer fails as well. An accelerated renderer that cannot
// be made costs a warning, not the window.
SDL_Renderer* MakeRenderer(SDL_Window* window, const WindowOptions& options) {
    if (!options.software && !SoftwareAskedFor()) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    }
    // A software renderer draws into the window surface; presenting that surface through GL (SDL's
    // default where GL exists) only adds a copy when GL itself runs on the CPU. Users can still ask
    // for it through SDL_FRAMEBUFFER_ACCELERATION.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // The vsync flag goes only to the accelerated attempt; here options.vsync is not consulted.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Frames composited on the CPU are painted in the window's own byte order where ours can match it, so
// handing them over is a plain copy rather than a conversion of every pixel.
Uint32 FrameFormatFor(SDL_Window* window) {
    // On a little-endian machine a 0xAARRGGBB pixel lies in memory as b, g, r, a, which is the
    // compositor's Bgra order. The constructor takes any format other than RGBA32 to mean Bgra, so
    // another format accepted here would need a pixel order of its own.
    Uint32 native = SDL_GetWindowPixelFormat(window);
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN &&
        (native == SDL_PIXELFORMAT_ARGB8888 || native == SDL_PIXELFORMAT_RGB888))
        return native;
    return SDL_PIXELFORMAT_RGBA32;
}

} // namespace

// Each failure undoes the steps before it in reverse order, the video subsystem last. On success
// the device owns the window, the renderer and its hold on the subsystem.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot open the display: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = MakeRenderer(window, options);
    if (!renderer) {
        Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Zeroed first, so a failed query leaves a null name and zero sizes, which the fallbacks below
    // handle.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A size of 0 states no limit and counts as 2048. The smaller side wins because pages are
    // bounded by one number: 16384 by 8192 gives 8192.
    int maxSide = std::min(info.max_texture_width > 0 ? info.max_texture_width : 2048,
                           info.max_texture_height > 0 ? info.max_texture_height : 2048);
    // Asked of the renderer itself, since MakeRenderer may have fallen back to software without
    // the options saying so.
    bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    bool cpuFrame = software && options.cpuCompositing;
    // Quads without a page are blended by the renderer's own mode; textures carry theirs, set in
    // CreatePage.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::string name = info.name ? info.name : "?";
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info("renderer: " + name + (cpuFrame ? " (frames composited on the CPU)" : "") +
              ", video: " + (driver ? driver : "?"));
    return std::unique_ptr<SdlRenderDevice>(
        new SdlRenderDevice(window, renderer, maxSide, software, cpuFrame, name, FrameFormatFor(window)));
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window_, SDL_Renderer* renderer_, int maxTextureSize,
                                 bool software_, bool cpuFrame_, std::string rendererName_,
                                 std::uint32_t frameFormat_)
    : RenderDevice(maxTextureSize), window(window_), renderer(renderer_), software(software_),
      cpuFrame(cpuFrame_), rendererName(std::move(rendererName_)), frameFormat(frameFormat_) {
    // Uploaded pages and recorded colours must share one byte order, so both are settled here,
    // before any page exists.
    if (frameFormat != SDL_PIXELFORMAT_RGBA32) {
        pixelOrder = SoftwareCompositor::PixelOrder::Bgra;
        recorded.SetPixelOrder(pixelOrder);
    }
}

// Pages go first, while the renderer that owns their textures is alive; then the renderer before
// its window, and the subsystem last.
SdlRenderDevice::~SdlRenderDevice() {
    ReleaseAll();
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SizeInt SdlRenderDevice::WindowSize() const {
    SizeInt s;
    SDL_GetWindowSize(window, &s.width, &s.height);
    return s;
}

SizeInt SdlRenderDevice::DrawableSize() const {
    SizeInt s;
    // If the renderer cannot tell, window units stand in for pixels, which differ on dense
    // screens.
    if (SDL_GetRendererOutputSize(renderer, &s.width, &s.height) != 0) return WindowSize();
    return s;
}

void SdlRenderDevice::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
}

bool SdlRenderDevice::IsFullscreen() const {
    // The desktop flag is several bits, one of them shared with SDL's plain full screen mode, so
    // the whole mask is compared instead of testing for non-zero.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlRenderDevice::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Without a forwarder, events not taken here are dropped.
        if (!ProcessEvent(event) && forward) forward(event);
    }
}

bool SdlRenderDevice::ProcessEvent(const SDL_Event& event) {
    WindowEvents e;
    if (event.type == SDL_QUIT) {
        e.quit = true;
        PostWindowEvents(e);
        return true;
    }
    // Events of other windows are refused, so PumpEvents forwards them like input.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window)) return false;
    switch (event.window.event) {
    // SDL sends this for every change of size, whether by the user or by a call.
    // SDL_WINDOWEVENT_RESIZED can accompany it and needs no case of its own.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        e.resized = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        e.minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        // SHOWN also comes when the window first appears, and RESTORED after leaving the maximized
        // state; neither is a return from being minimized.
        if (IsMinimized()) e.restored = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        e.focusLost = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        e.focusGained = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        e.quit = true;
        break;
    // Other events of this window set no flag but still count as taken, so the forwarder does not
    // see them.
    default:
        break;
    }
    PostWindowEvents(e);
    return true;
}

bool SdlRenderDevice::CreatePage(PageHandle page, int width, int height) {
    auto index = static_cast<std::size_t>(page);
    if (cpuFrame) {
        // Handles index the vector directly. It only grows, and a reused handle replaces what its
        // slot held.
        if (cpuPages.size() <= index) cpuPages.resize(index + 1);
        cpuPages[index] = Image(width, height);
        return true;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (pages.size() <= index) pages.resize(index + 1, nullptr);
    pages[index] = texture;
    return true;
}

void SdlRenderDevice::UploadToPage(PageHandle page, int x, int y, const Image& image) {
    if (cpuFrame) {
        // Multiplying by alpha and ordering the bytes once here spares the blending loops both. In
        // Bgra order a texel (200, 100, 0, 128) becomes (100, 50, 0, 128) and is stored as (0, 50,
        // 100, 128). SDL textures keep straight alpha, as their blend mode expects.
        SoftwareCompositor::BlitPremultiplied(cpuPages[static_cast<std::size_t>(page)], image, x, y,
                                              pixelOrder);
        return;
    }
    SDL_Rect rect{x, y, image.Width(), image.Height()};
    SDL_UpdateTexture(pages[static_cast<std::size_t>(page)], &rect, image.Data(), image.Width() * 4);
}

void SdlRenderDevice::DestroyPage(PageHandle page) {
    auto index = static_cast<std::size_t>(page);
    if (cpuFrame) {
        // Assigning an empty image releases the pixels but keeps the slot, so the other handles
        // stay valid.
        if (index < cpuPages.size()) cpuPages[index] = Image();
        return;
    }
    if (index < pages.size() && pages[index]) {
        SDL_DestroyTexture(pages[index]);
        pages[index] = nullptr;
    }
}

// Brings `frame` up to date with the recording, and does nothing when size and version already
// match. A new size sets the version to ~0, the mark for "shows nothing usable", which forces a
// repaint.
void SdlRenderDevice::PaintFrame() {
    SizeInt size = DrawableSize();
    if (frame.Width() != size.width || frame.Height() != size.height) {
        frame = Image(size.width, size.height);
        paintedVersion = ~0ull;
    }
    if (paintedVersion == recorded.Version()) return;
    // Nothing drawn since a frame was painted straight into the window's texture: that frame is the
    // picture.
    if (presentedVersion == recorded.Version())
        recorded.PaintPresented(frame, cpuPages);
    else
        recorded.Paint(frame, cpuPages);
    paintedVersion = recorded.Version();
}

void SdlRenderDevice::ClearTarget(Color color) {
    if (cpuFrame) {
        recorded.Clear(color);
        return;
    }
    Rgba8 c = Rgba8::FromColor(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void SdlRenderDevice::SubmitBatch(PageHandle page, std::span<const BatchVertex> vertices,
                                  std::span<const int> indices) {
    if (cpuFrame) {
        // Nothing is painted yet; PaintFrame or PresentComposited does that later from the
        // recording.
        recorded.Add(page, vertices, indices);
        return;
    }
    // A null texture makes SDL fill with the vertex colours alone.
    SDL_Texture* texture = page == NoPage ? nullptr : pages[static_cast<std::size_t>(page)];
    const BatchVertex* v = vertices.data();
    constexpr int stride = sizeof(BatchVertex);
    // Rgba8 has SDL_Color's layout (four bytes r, g, b, a), so SDL reads the vertices in place.
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
    SDL_RenderGeometryRaw(renderer, texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->u, stride, static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

Image SdlRenderDevice::ReadTarget() {
    if (cpuFrame) {
        PaintFrame();
        // The bytes are swapped in a copy, because `frame` has to keep the window's order for
        // PresentComposited to hand over.
        Image shot = frame;
        if (pixelOrder == SoftwareCompositor::PixelOrder::Bgra) SoftwareCompositor::SwapRedBlue(shot);
        return shot;
    }
    SizeInt s = DrawableSize();
    Image image(s.width, s.height);
    if (image.Empty()) return image;
    // Must run before SDL_RenderPresent, after which the back buffer's contents are undefined.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), s.width * 4) != 0)
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
    return image;
}

void SdlRenderDevice::PresentTarget() {
    if (cpuFrame) PresentComposited();
    SDL_RenderPresent(renderer);
}

// Gets the current picture into frameTexture by the cheapest way that applies: keep what it holds,
// copy an already painted `frame`, or paint into it directly. It then draws the texture over the
// window, leaving SDL_RenderPresent to the caller.
void SdlRenderDevice::PresentComposited() {
    SizeInt size = DrawableSize();
    int w = 0, h = 0;
    if (frameTexture) SDL_QueryTexture(frameTexture, nullptr, nullptr, &w, &h);
    bool fresh = false;
    if (!frameTexture || w != size.width || h != size.height) {
        if (frameTexture) SDL_DestroyTexture(frameTexture);
        // SDL refuses textures without area, so an empty drawable leaves this null and the frame
        // is skipped below.
        frameTexture = size.width > 0 && size.height > 0
                           ? SDL_CreateTexture(renderer, frameFormat, SDL_TEXTUREACCESS_STREAMING, size.width,
                                               size.height)
                           : nullptr;
        // The picture replaces the whole window, so its alpha must not blend with what was there.
        if (frameTexture) SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
        fresh = true;
    }
    if (!frameTexture) {
        recorded.DropBatches();
        return;
    }
    // The size is compared too: a screenshot taken before a resize has the right version but no
    // longer fits the texture.
    bool painted =
        paintedVersion == recorded.Version() && frame.Width() == size.width && frame.Height() == size.height;
    if (presentedVersion == recorded.Version() && !fresh && !painted) {
        // Nothing drawn since the last present: the texture still holds that frame.
    } else if (painted) {
        // Painted already, for a screenshot: hand that picture over.
        SDL_UpdateTexture(frameTexture, nullptr, frame.Data(), frame.Width() * 4);
        recorded.DropBatches();
        // Read after DropBatches, so `frame` still counts as painted if nothing more is drawn.
        // With presentedVersion at ~0, the next present copies `frame` again and does not look for
        // a retired picture.
        paintedVersion = recorded.Version();
        presentedVersion = ~0ull;
    } else {
        // Painted straight into the texture's memory: no copy of the frame on the way.
        void* pixels = nullptr;
        int pitch = 0;
        bool direct = SDL_LockTexture(frameTexture, nullptr, &pixels, &pitch) == 0;
        // PixelRows is given no pitch, so rows must follow each other without gaps: a width of
        // 1280 needs exactly 5120 bytes. Padded rows take the slower way through `frame`.
        if (direct && pitch == size.width * 4) {
            SoftwareCompositor::PixelRows rows(static_cast<Rgba8*>(pixels), size.width, size.height);
            if (presentedVersion == recorded.Version())
                recorded.PaintPresented(rows, cpuPages); // a new texture for a frame already shown
            else
                recorded.Paint(rows, cpuPages);
            SDL_UnlockTexture(frameTexture);
            // A frame shown before, repainted only because the texture is new, has already been
            // retired and is not retired twice.
            if (presentedVersion != recorded.Version()) {
                recorded.Retire();
                presentedVersion = recorded.Version();
            }
        } else {
            // Only a lock that succeeded is undone, and before SDL_UpdateTexture writes to the
            // same texture.
            if (direct) SDL_UnlockTexture(frameTexture);
            PaintFrame();
            SDL_UpdateTexture(frameTexture, nullptr, frame.Data(), frame.Width() * 4);
            recorded.DropBatches();
            paintedVersion = recorded.Version();
            presentedVersion = ~0ull;
        }
    }
    SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
}

} // namespace platform
