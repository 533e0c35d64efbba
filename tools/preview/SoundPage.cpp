/*
 * Lists the sound library in columns, with a waveform for each sound, and plays sounds on request.
 * The constructor reduces each clip to a fixed number of peaks once, so drawing never goes through
 * the samples. Update turns keys and clicks into changes of `selected` and `playing`, which are
 * separate: moving the selection does not affect what is heard. Drawing and click tests both go
 * through Arrange and RowRect, so a click hits the row that is seen.
 */
#include "SoundPage.h"

#include "PreviewStyle.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace preview {

using namespace platform;

namespace {
// Digits typed further apart than this start a new number.
constexpr double TypingPause = 1.0;
// Also keeps the typed number within the range of std::stoi: it can be 9999 at most.
constexpr std::size_t MaxTypedDigits = 4;

constexpr std::array<Key, 10> DigitKeys{Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
                                        Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};

std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(value));
    return text;
}
} // namespace

SoundPage::SoundPage() {
    SoundLibrary& library = SoundLibrary::Instance();
    for (const std::string& name : library.Names()) {
        Entry entry;
        entry.name = name;
        entry.clip = library.Find(name);
        if (entry.clip && !entry.clip->IsEmpty()) {
            const auto& samples = entry.clip->Samples();
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // Multiplying before dividing spreads the samples evenly and keeps the bucket
                // below WaveBuckets, as `i` is below the sample count. A clip with fewer samples
                // than buckets leaves some peaks at their initial value.
                std::size_t bucket = i * WaveBuckets / samples.size();
                entry.peaks[bucket] = std::max(entry.peaks[bucket], std::fabs(samples[i]));
            }
        }
        entries.push_back(std::move(entry));
    }
}

std::string SoundPage::Title() const {
    return "Sounds (" + std::to_string(entries.size()) + ")";
}

SoundPage::Layout SoundPage::Arrange(const PageFrame& frame) const {
    Layout layout;
    float margin = static_cast<float>(Scaled(12, frame.uiScale));
    float footer = static_cast<float>(Scaled(24, frame.uiScale));
    layout.list = {frame.area.x + margin, frame.area.y + margin, frame.area.width - 2 * margin,
                   frame.area.height - 2 * margin - footer};
    float preferred = static_cast<float>(Scaled(26, frame.uiScale));
    // Counts an empty library as one row, since zero would give zero columns and a division by
    // zero below.
    int count = std::max<int>(static_cast<int>(entries.size()), 1);
    int fit = std::max(1, static_cast<int>(layout.list.height / preferred));
    // Both divisions round up. With 45 sounds and room for 20 rows, this gives 3 columns, and the
    // next line evens them out to 15 rows each.
    layout.columns = (count + fit - 1) / fit;
    layout.rowsPerColumn = (count + layout.columns - 1) / layout.columns;
    // Rows shrink only when the list is lower than one preferred row, because otherwise `fit` has
    // already limited the rows to those that have room.
    layout.rowHeight = std::min(preferred, layout.list.height / static_cast<float>(layout.rowsPerColumn));
    layout.columnWidth = layout.list.width / static_cast<float>(layout.columns);
    return layout;
}

RectF SoundPage::RowRect(const Layout& layout, int index) const {
    // Fills a column from top to bottom before starting the next: with 15 rows per column, index
    // 17 is row 2 of column 1.
    int column = index / layout.rowsPerColumn;
    int row = index % layout.rowsPerColumn;
    return {layout.list.x + static_cast<float>(column) * layout.columnWidth,
            layout.list.y + static_cast<float>(row) * layout.rowHeight, layout.columnWidth, layout.rowHeight};
}

void SoundPage::Play(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // The selection moves even to a sound that can't be played, while `playing` and its start time
    // stay with the earlier sound.
    selected = index;
    if (!IsPlayable(entries[static_cast<std::size_t>(index)].clip)) return;
    channel.PlayOneShot(entries[static_cast<std::size_t>(index)].clip);
    playing = index;
    playedAt = Time::unscaledTime;
}

void SoundPage::HandleKeys() {
    int count = static_cast<int>(entries.size());
    if (count == 0) return;
    if (Input::GetKeyDown(Key::Down)) selected = (selected + 1) % count;
    // Adding `count` first keeps the value from going negative, so Up on the first row leads to
    // the last one.
    if (Input::GetKeyDown(Key::Up)) selected = (selected + count - 1) % count;
    for (std::size_t digit = 0; digit < DigitKeys.size(); ++digit) {
        if (!Input::GetKeyDown(DigitKeys[digit])) continue;
        // Starts over after a pause or when four digits are already in. The time is that of the
        // last digit, so a slow number holds together as long as each gap is at most a second.
        if (Time::unscaledTime - typedAt > TypingPause || typedNumber.size() >= MaxTypedDigits)
            typedNumber.clear();
        typedNumber += static_cast<char>('0' + digit);
        typedAt = Time::unscaledTime;
        int number = std::stoi(typedNumber);
        // Each digit selects at once: typing 1 and then 2 goes to sound 1, then to sound 12. A
        // number outside the list leaves the selection alone but stays in the buffer.
        if (number >= 1 && number <= count) selected = number - 1;
    }
    // Comes after the arrows and digits, so a key pressed in the same frame already counts.
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::KeypadEnter) || Input::GetKeyDown(Key::Space))
        Play(selected);
    if (Input::GetKeyDown(Key::Backspace)) {
        channel.Stop();
        playing = -1;
    }
}

void SoundPage::Update(const PageFrame& frame) {
    HandleKeys();
    if (auto click = ClickPosition(frame.device)) {
        Layout layout = Arrange(frame);
        for (int i = 0; i < static_cast<int>(entries.size()); ++i)
            if (RowRect(layout, i).Contains(*click)) Play(i);
    }
    // Clears the mark once the channel falls silent, so DrawRow stops showing the name as playing
    // and drops the position line.
    if (playing >= 0 && !channel.IsPlaying()) playing = -1;
}

void SoundPage::Draw(const PageFrame& frame) {
    RenderDevice& d = frame.device;
    d.FillRect(frame.area, Style::Backdrop);
    Layout layout = Arrange(frame);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) DrawRow(frame, layout, i);
    if (entries.empty())
        DrawLabel(d, "No sounds in resources/Sounds", layout.list, Scaled(20, frame.uiScale), Style::Problem,
                  HorizontalAlign::Center);

    const AudioSystem* audio = AudioSystem::Current();
    // The pointer is tested first, as there may be no audio system to ask.
    std::string output = !audio              ? "no audio system"
                         : audio->IsSilent() ? "audio: silent (no audio device), lengths and waveforms only"
                                             : "audio: playing through the sound device";
    float footer = static_cast<float>(Scaled(24, frame.uiScale));
    RectF footerBox{layout.list.x,
                    frame.area.Bottom() - footer - static_cast<float>(Scaled(4, frame.uiScale)),
                    layout.list.width, footer};
    DrawLabel(d, output + "    Up/Down or number, Enter: play    click: play    Backspace: stop", footerBox,
              Scaled(12, frame.uiScale), Style::Dim);
}

void SoundPage::DrawRow(const PageFrame& frame, const Layout& layout, int index) {
    RenderDevice& d = frame.device;
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    RectF row = RowRect(layout, index);
    float gap = static_cast<float>(Scaled(3, frame.uiScale));
    RectF inner{row.x + gap, row.y + 1, row.width - 2 * gap, row.height - 2};
    d.FillRect(inner, index == selected ? Style::Highlight : Style::Panel);

    float pad = static_cast<float>(Scaled(6, frame.uiScale));
    int textSize = Scaled(13, frame.uiScale);
    float numberWidth = static_cast<float>(Scaled(34, frame.uiScale));
    float lengthWidth = static_cast<float>(Scaled(60, frame.uiScale));
    // In narrow columns the name takes at most 45% of the row, which leaves room for the other
    // fields.
    float nameWidth = std::min(static_cast<float>(Scaled(190, frame.uiScale)), inner.width * 0.45f);
    RectF numberBox{inner.x + pad, inner.y, numberWidth, inner.height};
    DrawLabel(d, std::to_string(index + 1), numberBox, textSize, Style::Dim, HorizontalAlign::Right);
    RectF nameBox{numberBox.Right() + pad, inner.y, nameWidth, inner.height};
    DrawLabel(d, entry.name, nameBox, textSize, index == playing ? Style::Accent : Style::Text);

    bool playable = IsPlayable(entry.clip);
    RectF lengthBox{nameBox.Right() + pad, inner.y, lengthWidth, inner.height};
    DrawLabel(d, playable ? Seconds(entry.clip->Length()) : "silent", lengthBox, textSize,
              playable ? Style::Text : Style::Problem, HorizontalAlign::Right);

    // The width leaves two pads on the left and one on the right, which makes three in all.
    RectF wave{lengthBox.Right() + 2 * pad, inner.y + 2, inner.Right() - lengthBox.Right() - 3 * pad,
               inner.height - 4};
    // Too narrow a row gets no waveform. The test for a playable clip also protects the use of
    // `entry.clip` below.
    if (wave.width <= WaveBuckets / 4 || !playable) return;
    float slice = wave.width / WaveBuckets;
    float middle = wave.y + wave.height / 2;
    for (int b = 0; b < WaveBuckets; ++b) {
        // Bars grow both ways from the middle: a peak of 0.5 in a box 20 high gives 5 up and 5
        // down. The minimum of half a pixel draws quiet parts as a thin line.
        float half = std::max(0.5f, entry.peaks[static_cast<std::size_t>(b)] * wave.height / 2);
        d.FillRect(
            {wave.x + static_cast<float>(b) * slice, middle - half, std::max(1.0f, slice - 1), 2 * half},
            Style::Dim);
    }
    if (index == playing && entry.clip->Length() > 0) {
        // Uses the same unscaled clock that Play stored. The length is checked above because it is
        // the divisor, and the limit of 1 keeps the line inside the waveform if the channel runs
        // on a little longer.
        float at = static_cast<float>(Time::unscaledTime - playedAt) / entry.clip->Length();
        d.FillRect({wave.x + wave.width * std::min(at, 1.0f), wave.y, 2, wave.height}, Style::Accent);
    }
}

} // namespace preview
