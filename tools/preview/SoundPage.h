#pragma once

#include "PreviewPage.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"

#include <array>
#include <string>
#include <vector>

namespace preview {

// Every synthesised sound in a numbered list with its length and a sketch of its waveform. A click, or
// Up/Down (or typing its number) and Enter, plays it through an AudioChannel; Backspace stops all.
class SoundPage : public PreviewPage {
public:
    SoundPage();

    std::string Title() const override;
    void Update(const PageFrame& frame) override;
    void Draw(const PageFrame& frame) override;

private:
    static constexpr int WaveBuckets = 96;

    struct Entry {
        std::string name;
        platform::AudioClipPtr clip;
        std::array<float, WaveBuckets> peaks{}; // largest |sample| in each slice of the clip
    };
    struct Layout {
        int columns = 1;
        int rowsPerColumn = 1;
        float rowHeight = 0;
        float columnWidth = 0;
        platform::RectF list;
    };

    Layout Arrange(const PageFrame& frame) const;
    platform::RectF RowRect(const Layout& layout, int index) const;
    void Play(int index);
    void HandleKeys();
    void DrawRow(const PageFrame& frame, const Layout& layout, int index);

    std::vector<Entry> entries;
    platform::AudioChannel channel{"preview"};
    int selected = 0;
    int playing = -1;
    double playedAt = 0; // real time
    std::string typedNumber;
    double typedAt = 0;
};

} // namespace preview
