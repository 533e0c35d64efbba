// lastevac-components [FILE]         writes the component field reference (docs/components.md) to FILE,
//                                    or to standard output without one
// lastevac-components --check FILE   fails, naming the first line that differs, when FILE is not that text
#include "platform/resources/ComponentReference.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

int Check(const std::string& path, const std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "lastevac-components: cannot read " << path << "\n";
        return 1;
    }
    std::ostringstream stored;
    stored << file.rdbuf();
    if (stored.str() == text) return 0;
    std::istringstream storedLines(stored.str()), generatedLines(text);
    std::string storedLine, generatedLine;
    int line = 1;
    while (std::getline(storedLines, storedLine) && std::getline(generatedLines, generatedLine) &&
           storedLine == generatedLine)
        ++line;
    std::cerr << path << ":" << line << ": differs from the component registry\n  file: " << storedLine
              << "\n  code: " << generatedLine
              << "\nRegenerate it with build/release/tools/lastevac-components docs/components.md\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string text = platform::WriteComponentReference();
    if (argc >= 3 && std::string(argv[1]) == "--check") return Check(argv[2], text);
    if (argc < 2) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
        std::cerr << "lastevac-components: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
