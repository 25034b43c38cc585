// The example in a real desktop window (SDL2).
#include "tools/example_window/example_window.h"

int main(int argc, char** argv) { return RunExampleWindow(ExitAfterFromArguments(argc, argv)); }
