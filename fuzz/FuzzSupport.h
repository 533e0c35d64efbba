#pragma once

#include "hardening/InputChecks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// A private folder for inputs that must be files, removed when the fuzzer exits normally.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lastevac-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The input is kept by libFuzzer as a crash once the process aborts. scripts/fuzz.sh closes the
// target's stderr (the game's log would drown everything), so the promise that broke also goes to the
// file LASTEVAC_FUZZ_FAULTS names.
inline void Judge(const hardening::Verdict& verdict) {
    if (verdict.fault.empty()) return;
    std::fprintf(stderr, "broken promise: %s\n", verdict.fault.c_str());
    if (const char* faults = std::getenv("LASTEVAC_FUZZ_FAULTS"))
        if (std::FILE* file = std::fopen(faults, "a")) {
            std::fprintf(file, "broken promise: %s\n", verdict.fault.c_str());
            std::fclose(file);
        }
    std::abort();
}

} // namespace fuzz
