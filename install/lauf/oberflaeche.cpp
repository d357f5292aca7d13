/*
 * Sleeps the calling thread one second at a time, sleeping again after an early wake; zero or less
 * returns at once.
 */
#include "install/lauf/oberflaeche.h"

#include <chrono>
#include <thread>

namespace installer {

void warteEchteSekunden(int sekunden)
{
    using Uhr = std::chrono::steady_clock;
    for (int i = 0; i < sekunden; ++i) {
        const auto bis = Uhr::now() + std::chrono::seconds(1);
        while (Uhr::now() < bis)
            std::this_thread::sleep_until(bis);
    }
}

} // namespace installer
