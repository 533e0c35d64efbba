#pragma once

#include "platform/core/Routine.h"

// Resumes in the frame after the one it is awaited in. A NextFrame awaited during Update resumes with the
// same frame's routines, which is too early for behaviour that must come "a frame later" (gun rays, the
// player's placement at start).
platform::Routine WaitForNextFrameCo();
