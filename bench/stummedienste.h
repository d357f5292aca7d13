#pragma once
// A message box, a help viewer and a bell that answer and keep nothing, for the
// benchmarks: the test fakes record every call, which a long run would
// measure as growth.

#include "platform/services.h"

namespace bench {

struct StummeMeldungen final : platform::MessageBox {
    platform::MessageAnswer show(platform::MessageKind, const QString&, const QString&,
                                 platform::MessageButtons) override
    {
        return platform::MessageAnswer::Ok;
    }
};

struct StummeHilfe final : platform::HelpViewer {
    void showContext(const QString&, int) override {}
};

struct StillerBeep final : platform::Beep {
    void beep() override {}
};

} // namespace bench
