#pragma once
// The whole program run: single instance, application object, the real
// services, the main window and the end of the desktop session. main()
// only calls this.

int runZebLoha(int argc, char** argv);

class TMainForm;

// Runs the message loop until the program is told to quit and returns the
// program's exit status.
int Nachrichtenschleife(TMainForm& MainForm);
