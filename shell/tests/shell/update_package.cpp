// A stand-in for a new version of the program, for the real shell's update test: it writes down
// how it was started (its process id, the file it runs from and its arguments, one a line) to the
// file named by ZUNO_TEST_PACKAGE_RECORD, then stays until it is ended, at most five minutes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("ZUNO_TEST_PACKAGE_RECORD");
    if (!record) return 2;
    std::string temporary = std::string(record) + ".tmp";
    {
        std::ofstream out(temporary);
        out << getpid() << '\n' << std::filesystem::read_symlink("/proc/self/exe").string() << '\n';
        for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
    }
    std::rename(temporary.c_str(), record);
    for (int left = 300; left > 0;) left = static_cast<int>(sleep(static_cast<unsigned>(left)));
    return 0;
}
