// The Windows process entry: hands its four arguments to the toolkit
// unchanged (the exe is linked with -municode, so the command line is UTF-16).
#include "toolkit/WSwin.h"

extern "C" int wWinMain(HINSTANCE__* instance, HINSTANCE__* previous, wchar_t* commandLine, int show) {
  return _win_main(instance, previous, commandLine, show);
}
