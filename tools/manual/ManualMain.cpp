// Writes the manual page lastevac.6 from the tables --help prints: the engine's and the game's options
// and the game's bindings, so the two cannot drift apart.
#include "game/ManualPage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lastevac-manual FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << game::ManualPage();
    out.close();
    if (!out) {
        std::cerr << "lastevac-manual: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
