// Input recordings given to --replay.
#include "FuzzSupport.h"

// Replays are checked as text held in memory, so unlike the save-file target no scratch folder is
// needed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Judge(hardening::CheckReplayText({reinterpret_cast<const char*>(data), size}));
    return 0;
}
