#include "platform/app/Application.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace platform {

int RunApplication(int argc, char** argv) {
    CLI::App app{"Last Evac"};
    app.set_version_flag("--version", std::string("lastevac ") + LASTEVAC_VERSION);
    CLI11_PARSE(app, argc, argv);
    return 0;
}

} // namespace platform
