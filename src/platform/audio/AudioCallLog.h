/*
 * Keeps the latest playback requests in a ring of slots that is read as a plain sequence. Position
 * 0 is the oldest call; operator[] maps positions to slots, and the iterators go through it, so
 * readers never see where the ring wraps. push_back moves the start once the ring is full, which
 * shifts what each position means.
 */
#pragma once

#include "platform/audio/AudioCall.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace platform {

// The latest playback requests, oldest first, up to a fixed number. The slots are made once and then
// reused round and round, so recording a call in a running game allocates nothing.
class AudioCallLog {
public:
    // Holds a position in the log, not a pointer to a slot. After a push_back into a full log the
    // same iterator therefore refers to the next newer call.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = AudioCall;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioCall*;
        using reference = const AudioCall&;

        Iterator() = default;
        Iterator(const AudioCallLog* log, std::size_t index) : log(log), index(index) {}

        reference operator*() const { return (*log)[index]; }
        pointer operator->() const { return &(*log)[index]; }
        reference operator[](difference_type n) const { return (*log)[Offset(n)]; }
        Iterator& operator++() { return *this += 1; }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator--(int) {
            Iterator was = *this;
            --*this;
            return was;
        }
        Iterator& operator+=(difference_type n) {
            index = Offset(n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index) - static_cast<difference_type>(b.index);
        }
        // Comparison and difference look at the position alone, so both iterators must come from
        // the same log.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index <=> b.index; }

    private:
        // The sum is made in signed numbers so that steps back work: position 5 with n = -2 gives
        // 3. Nothing is clamped, so the result must stay within the log.
        std::size_t Offset(difference_type n) const {
            return static_cast<std::size_t>(static_cast<difference_type>(index) + n);
        }

        const AudioCallLog* log = nullptr;
        std::size_t index = 0;
    };

    explicit AudioCallLog(std::size_t limit) : slots(limit) {}

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // With 4 slots and first = 3, position 2 is slot (3 + 2) % 4 = 1. The caller keeps i below
    // size(); a larger i would read an unused or repeated slot.
    const AudioCall& operator[](std::size_t i) const { return slots[(first + i) % slots.size()]; }
    const AudioCall& front() const { return (*this)[0]; }
    // Needs a log that is not empty, since count - 1 would wrap round at zero.
    const AudioCall& back() const { return (*this)[count - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count}; }

    // Only the bookkeeping is reset; the slots and the room in their strings stay for reuse.
    void clear() {
        first = 0;
        count = 0;
    }
    // Beyond the limit the oldest call gives up its slot. The strings are assigned, not replaced, so
    // they keep the room earlier names left in them.
    void push_back(int channel, const std::string& channelName, const std::string& clip, float volume,
                   AudioCallKind kind) {
        // A log with a limit of zero records nothing, and the modulo below needs at least one
        // slot.
        if (slots.empty()) return;
        // Worked out before first moves. In a full log of 3 with first = 1 this is (1 + 3) % 3 =
        // 1, the oldest slot; it is overwritten and first becomes 2.
        std::size_t at = (first + count) % slots.size();
        if (count == slots.size())
            first = (first + 1) % slots.size();
        else
            ++count;
        AudioCall& call = slots[at];
        call.channel = channel;
        call.channelName.assign(channelName);
        call.clip.assign(clip);
        call.volume = volume;
        call.kind = kind;
    }

private:
    std::vector<AudioCall> slots;
    std::size_t first = 0; // the oldest call
    std::size_t count = 0;
};

} // namespace platform
