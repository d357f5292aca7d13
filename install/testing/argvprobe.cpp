// Test helper: writes its arguments after the first, each ending in a NUL
// byte, to the file named by the first, through a rename so that a reader
// never sees half of it. Then it stays for as long as ZEB_PROBE_STAY says
// (milliseconds), so tests can see it running.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string ziel = argv[1];
    const std::string tmp = ziel + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return 1;
    for (int i = 2; i < argc; ++i) {
        std::fputs(argv[i], f);
        std::fputc('\0', f);
    }
    char ordner[4096] = {};
    if (::getcwd(ordner, sizeof ordner - 1)) {
        std::fputs("cwd=", f);
        std::fputs(ordner, f);
        std::fputc('\0', f);
    }
    std::fclose(f);
    std::rename(tmp.c_str(), ziel.c_str());
    if (const char* bleiben = std::getenv("ZEB_PROBE_STAY"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(bleiben)));
    return 0;
}
