#pragma once

namespace platform {

// Whether this build can start threads. A WebAssembly build without shared memory cannot (a started
// std::thread throws there, std::async never runs): its work runs on the one thread, inline or by frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool ThreadsAvailable = false;
#else
inline constexpr bool ThreadsAvailable = true;
#endif

} // namespace platform
