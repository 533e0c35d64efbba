/*
 * Yields repeatedly until the frame counter differs from its starting value.
 */
#include "player/FrameWait.h"

#include "platform/core/Time.h"

platform::Routine WaitForNextFrameCo() {
    const auto frame = platform::Time::frameCount;
    while (platform::Time::frameCount == frame) co_await platform::NextFrame();
}
