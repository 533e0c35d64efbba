#pragma once

namespace platform {

// Parses the command line and runs the game; returns the process exit code.
int RunApplication(int argc, char** argv);

} // namespace platform
