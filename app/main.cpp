// The process entry: hands the arguments to the toolkit's main loop unchanged.
#include "toolkit/ws.h"

int main(int argc, char** argv) { return WSGFmainLoop(argc, argv); }
