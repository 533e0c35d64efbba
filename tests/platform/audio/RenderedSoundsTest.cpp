#include "platform/audio/SoundLibrary.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace platform;

namespace {

// FNV-1a over the bits of every sample: one changed bit anywhere changes it.
std::uint64_t Fingerprint(const std::vector<float>& samples) {
    std::uint64_t h = 1469598103934665603ull;
    for (float s : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &s, sizeof bits);
        for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    }
    return h;
}

struct Rendered {
    std::size_t samples;
    std::uint64_t fingerprint;
};

// Every shipped sound as the synthesiser renders it: the way sounds are stored, scheduled and freed
// may change, the samples a player hears must not. (Regenerate only for a deliberate change of a
// sound: the failure message prints the line to put here.)
const std::map<std::string, Rendered> expected = {
#include "RenderedSounds.inc"
};

TEST(RenderedSounds, EveryShippedSoundRendersBitForBitAsRecorded) {
    SoundLibrary library;
    library.LoadAll(LASTEVAC_SOURCE_RESOURCES, SoundLibrary::Synthesis::Immediate);
    EXPECT_EQ(library.Count(), expected.size());
    for (const auto& name : library.Names()) {
        auto clip = library.Find(name);
        ASSERT_TRUE(clip) << name;
        const auto& samples = clip->Samples();
        const Rendered got{samples.size(), Fingerprint(samples)};
        auto it = expected.find(name);
        const bool same = it != expected.end() && it->second.samples == got.samples &&
                          it->second.fingerprint == got.fingerprint;
        EXPECT_TRUE(same) << "    {\"" << name << "\", {" << got.samples << "u, 0x" << std::hex
                          << got.fingerprint << "ull}},";
        EXPECT_EQ(clip->SampleCount(), samples.size()) << name; // the length known before rendering
    }
}

} // namespace
