#pragma once
// The input backends SETTHEHOOK can start, and the start itself: the one the
// environment calls for, with the other as a second try unless ZEB_INPUT
// named it. Keeps what the user must be told about the input access.

#include "platform/inputsource.h"

#include <string>

namespace tastfang {

// The started source, or nullptr when none could start.
platform::InputSource* startInputSource(platform::InputSink* sink);

// Why input cannot be counted and what to do, in German; empty when nothing
// is amiss. Valid from the start of a source on.
std::string inputNotice();

} // namespace tastfang
