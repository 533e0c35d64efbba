#include "platform/render/device/RecordedFrame.h"

#include "platform/render/device/SoftwareCompositor.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace platform {
namespace {

// Below this much work a second thread costs more than it saves.
constexpr std::size_t QuadsPerThread = 250;
constexpr unsigned MaxThreads = 8;
// Bands per thread: smaller bands even out the work between threads that start late.
constexpr int BandsPerThread = 2;

} // namespace

void RecordedFrame::Clear(Color color) {
    clearColor = color;
    vertices.clear();
    indices.clear();
    batches.clear();
    ++version;
}

void RecordedFrame::Add(int page, std::span<const BatchVertex> v, std::span<const int> i) {
    batches.push_back({page, vertices.size(), v.size(), indices.size(), i.size()});
    std::size_t first = vertices.size();
    vertices.insert(vertices.end(), v.begin(), v.end());
    if (order == SoftwareCompositor::PixelOrder::Bgra) {
        for (std::size_t k = first; k < vertices.size(); ++k)
            std::swap(vertices[k].color.r, vertices[k].color.b);
    }
    indices.insert(indices.end(), i.begin(), i.end());
    ++version;
}

void RecordedFrame::PaintRows(Image& target, std::span<const Image> pages, int rowBegin, int rowEnd) const {
    Rgba8 clear = Rgba8::FromColor(clearColor);
    if (order == SoftwareCompositor::PixelOrder::Bgra) std::swap(clear.r, clear.b);
    for (int y = rowBegin; y < rowEnd; ++y) std::fill_n(&target.At(0, y), target.Width(), clear);
    std::span<const BatchVertex> allVertices(vertices);
    std::span<const int> allIndices(indices);
    for (const Batch& b : batches) {
        const Image* texture = b.page >= 0 && static_cast<std::size_t>(b.page) < pages.size()
                                   ? &pages[static_cast<std::size_t>(b.page)]
                                   : nullptr;
        SoftwareCompositor::DrawTriangles(target, texture, allVertices.subspan(b.firstVertex, b.vertexCount),
                                          allIndices.subspan(b.firstIndex, b.indexCount), rowBegin, rowEnd);
    }
}

void RecordedFrame::Paint(Image& target, std::span<const Image> pages) const {
    if (target.Empty()) return;
    unsigned cores = std::max(1u, std::min(MaxThreads, std::thread::hardware_concurrency()));
    auto threads = static_cast<int>(std::min<std::size_t>(cores, 1 + QuadCount() / QuadsPerThread));
    threads = std::min(threads, target.Height());
    if (threads <= 1) {
        PaintRows(target, pages, 0, target.Height());
        return;
    }
    if (!workers) workers = std::make_unique<BandWorkers>(cores);
    // Bands of rows never overlap, and each band paints the batches in order, so the result is the
    // same as painting on one thread.
    int height = target.Height();
    int bands = std::min(height, threads * BandsPerThread);
    workers->Run(bands, [&](int band) {
        PaintRows(target, pages, height * band / bands, height * (band + 1) / bands);
    });
}

} // namespace platform
