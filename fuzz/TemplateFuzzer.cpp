// Template, level and scene files: JSON with line numbers, the template parser, then a placed copy.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetQuiet(true);
    // The game's own layers, tags and templates, which inputs may place by path.
    if (!platform::Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Judge(hardening::CheckTemplateText({reinterpret_cast<const char*>(data), size}));
    return 0;
}
