#pragma once
// Puts the one QApplication of a widget test program back as a fresh start
// finds it: no pending quit request, no window left open. The test main calls
// it after every test; a table whose rows each end the program calls it
// between rows.

namespace platform::testing {

void frischeAnwendung();

} // namespace platform::testing
