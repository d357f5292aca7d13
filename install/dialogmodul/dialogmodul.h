#pragma once
// The dialog half of the program file `install`, built as a module of its
// own that lies beside the program, so that a batch run loads neither the
// widgets nor the metafile library nor the window manager's protocol.
// This header only names the one entry; loading the module is main()'s job.

// The module's file name, looked for in the program file's own folder only.
inline constexpr char kDialogmodulDatei[] = "install-dialog.so";
inline constexpr char kDialogmodulEinstieg[] = "zeb_install_dialog";

// Runs the installer with its dialog; argc/argv as main() got them. Returns
// the program's exit status.
using DialogEinstieg = int (*)(int argc, char** argv);
extern "C" int zeb_install_dialog(int argc, char** argv);
