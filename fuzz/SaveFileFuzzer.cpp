// The save-file reader: the record on its own, then the same bytes through the game's loader.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Judge(hardening::CheckSaveFile({data, size}, fuzz::ScratchFolder()));
    return 0;
}
