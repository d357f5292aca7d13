#pragma once
// The composition root: the single instance, the application object, the
// real services, the shared state, the monitor, the dialogs and how they
// are connected, then the message loop. main() only calls this; no other
// layer links everything.

int runZebLoha(int argc, char** argv);
