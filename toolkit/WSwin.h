// The toolkit's Windows entry, for the exe's wWinMain. Declared without
// windows.h (only the Win32 backend includes it): HINSTANCE is a pointer to
// HINSTANCE__ and PWSTR a wchar_t pointer there.
#pragma once

struct HINSTANCE__;

// Runs the same start-up as WSGFmainLoop with the process entry's four
// arguments (instance, previous instance, command line, show state) and
// returns the process status. The command line is ignored.
int _win_main(HINSTANCE__* instance, HINSTANCE__* previous, wchar_t* commandLine, int show);
