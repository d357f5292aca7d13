#pragma once
// The resident memory of this process, for the benchmarks that watch it
// over a long run.

#include <fstream>
#include <string>

namespace bench {

inline double rssMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

} // namespace bench
