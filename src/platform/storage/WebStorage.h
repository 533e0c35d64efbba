#pragma once

namespace platform::WebStorage {

// In a browser the data folder lives in memory and is copied to the page's IndexedDB store (IDBFS); the
// stores note each write here, and the frame loop copies once after a frame with writes, so a closed tab
// loses at most that frame. The page also copies when it is hidden or closed. No-ops on the desktop,
// where every write reaches the disk itself.
void NoteWrite();
void FlushIfWritten();

} // namespace platform::WebStorage
