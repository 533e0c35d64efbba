#include "platform/storage/WebStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::WebStorage {
namespace {
bool written = false;
} // namespace

void NoteWrite() {
    written = true;
}

void FlushIfWritten() {
    if (!written) return;
    written = false;
#ifdef __EMSCRIPTEN__
    // The page's flush (web/shell.js) queues a second copy while one is running, so none is lost.
    EM_ASM({
        if (Module.lastevacFlush) Module.lastevacFlush();
    });
#endif
}

} // namespace platform::WebStorage
