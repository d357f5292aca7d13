#pragma once
// The program's one random generator, seeded from the clock at start.
// Tests seed it themselves.

#include <QtGlobal>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(quint32 seed = 1) : m_engine(seed) {}
    void seed(quint32 s) { m_engine.seed(s); }
    // Like Random(n): 0 <= result < n; 0 when n <= 0.
    int below(int n)
    {
        if (n <= 0)
            return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

} // namespace platform
