#pragma once
// Files that belong to the library (its input reader, its evdev module) lie
// beside it, wherever it was loaded from; no search path or variable can put
// another file in their place.

#include <string>

namespace tastfang {

// The full path of name in the folder of libtastfang.so; empty when that
// folder cannot be told.
std::string fileBesideLibrary(const char* name);

} // namespace tastfang
