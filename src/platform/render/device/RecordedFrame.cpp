#include "platform/render/device/RecordedFrame.h"

#include "platform/render/device/SoftwareCompositor.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace platform {
namespace {

// Below this much work a second thread costs more than it saves.
constexpr std::size_t QuadsPerThread = 250;
// A busy frame (2,000 sprites) still gains from a ninth thread on a desktop; phones have fewer cores.
constexpr unsigned MaxThreads = 12;
// Bands per thread: smaller bands even out the work between threads that start late.
constexpr int BandsPerThread = 2;

} // namespace

void RecordedFrame::Clear(Color color) {
    current.clear = color;
    current.vertices.clear();
    current.indices.clear();
    current.batches.clear();
    ++version;
}

void RecordedFrame::Retire() {
    std::swap(current, retired);
    Clear(retired.clear);
}

void RecordedFrame::Add(int page, std::span<const BatchVertex> v, std::span<const int> i) {
    current.batches.push_back({page, current.vertices.size(), v.size(), current.indices.size(), i.size()});
    std::size_t first = current.vertices.size();
    current.vertices.insert(current.vertices.end(), v.begin(), v.end());
    if (order == SoftwareCompositor::PixelOrder::Bgra) {
        for (std::size_t k = first; k < current.vertices.size(); ++k)
            std::swap(current.vertices[k].color.r, current.vertices[k].color.b);
    }
    current.indices.insert(current.indices.end(), i.begin(), i.end());
    ++version;
}

void RecordedFrame::PaintRows(const Contents& contents, SoftwareCompositor::PixelRows target,
                              std::span<const Image> pages, int rowBegin, int rowEnd) const {
    Rgba8 clear = Rgba8::FromColor(contents.clear);
    if (order == SoftwareCompositor::PixelOrder::Bgra) std::swap(clear.r, clear.b);
    for (int y = rowBegin; y < rowEnd; ++y) std::fill_n(target.Row(y), target.width, clear);
    std::span<const BatchVertex> allVertices(contents.vertices);
    std::span<const int> allIndices(contents.indices);
    for (const Batch& b : contents.batches) {
        const Image* texture = b.page >= 0 && static_cast<std::size_t>(b.page) < pages.size()
                                   ? &pages[static_cast<std::size_t>(b.page)]
                                   : nullptr;
        SoftwareCompositor::DrawTriangles(target, texture, allVertices.subspan(b.firstVertex, b.vertexCount),
                                          allIndices.subspan(b.firstIndex, b.indexCount), rowBegin, rowEnd);
    }
}

void RecordedFrame::Paint(SoftwareCompositor::PixelRows target, std::span<const Image> pages) const {
    PaintContents(current, target, pages);
}

void RecordedFrame::PaintPresented(SoftwareCompositor::PixelRows target, std::span<const Image> pages) const {
    PaintContents(retired, target, pages);
}

void RecordedFrame::PaintContents(const Contents& contents, SoftwareCompositor::PixelRows target,
                                  std::span<const Image> pages) const {
    if (target.Empty()) return;
    unsigned cores = std::max(1u, std::min(MaxThreads, std::thread::hardware_concurrency()));
    auto quads = contents.indices.size() / 6;
    auto threads = static_cast<int>(std::min<std::size_t>(cores, 1 + quads / QuadsPerThread));
    threads = std::min(threads, target.height);
    if (threads <= 1) {
        PaintRows(contents, target, pages, 0, target.height);
        return;
    }
    if (!workers) workers = std::make_unique<BandWorkers>(cores);
    // Bands of rows never overlap, and each band paints the batches in order, so the result is the
    // same as painting on one thread.
    int height = target.height;
    int bands = std::min(height, threads * BandsPerThread);
    workers->Run(bands, [&](int band) {
        PaintRows(contents, target, pages, height * band / bands, height * (band + 1) / bands);
    });
}

} // namespace platform
