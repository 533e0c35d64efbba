#pragma once

#include <string_view>

namespace game {

// Resident memory of this process, in kibibytes, from the kernel's own account of it; 0 where the
// system keeps none.
struct ResidentMemory {
    long peakKb = 0;    // the most it has ever held
    long currentKb = 0; // what it holds now
};

ResidentMemory ReadResidentMemory();
// The same from the text of a status file ("VmHWM:" and "VmRSS:" lines).
ResidentMemory ParseResidentMemory(std::string_view status);

} // namespace game
