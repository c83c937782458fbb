// A save that never ends, for the tests of ReplacingFile: replaces the file
// named by its argument, writes part of the new contents, prints the path of
// its temporary file and waits to be killed.

#include <unistd.h>

#include <cstdio>

#include "platform/ReplacingFile.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    tlrx::ReplacingFile file;
    if (!file.Open(argv[1]) || !file.Write("Tellurax configuration file version 3.01\r\n")) {
        std::fprintf(stderr, "%s\n", file.Error().c_str());
        return 1;
    }
    std::printf("%s\n", file.TempPath().c_str());
    std::fflush(stdout);
    for (;;) ::pause();
}
