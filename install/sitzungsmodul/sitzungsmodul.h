#pragma once
// The session end of a batch run with --allow-exitwindows, built as a module
// of its own beside the program file `install`, so that a batch run loads
// neither the D-Bus library nor what it brings unless a script really asks
// to end the session. This header only names the one entry; loading the
// module is main()'s job.

// The module's file name, looked for in the program file's own folder only.
inline constexpr char kSitzungsmodulDatei[] = "install-sitzung.so";
inline constexpr char kSitzungsmodulEinstieg[] = "zeb_install_sitzungsende";

// Asks the session manager to end the session (67: restart). Returns 1 when
// it took the request, 0 where it refused or none is there.
using SitzungsEinstieg = int (*)(int code);
extern "C" int zeb_install_sitzungsende(int code);
