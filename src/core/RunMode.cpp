#include "core/RunMode.h"

namespace {

// Read through a function so that a mode installed during static initialisation is never lost to the
// order in which files are initialised.
const RunMode*& Installed() {
    static const RunMode* installed = nullptr;
    return installed;
}

} // namespace

const RunMode& RunMode::Current() {
    static const RunMode defaults;
    const RunMode* mode = Installed();
    return mode ? *mode : defaults;
}

const RunMode* RunMode::Install(const RunMode* mode) {
    const RunMode* previous = Installed();
    Installed() = mode;
    return previous;
}
