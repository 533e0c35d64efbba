// resources/settings.json, read from a file as the game reads it.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Judge(hardening::CheckSettingsText({data, size}, fuzz::ScratchFolder() / "settings.json"));
    return 0;
}
