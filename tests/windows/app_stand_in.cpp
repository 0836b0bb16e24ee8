/*
 * Gives the linker a runApp that ignores its arguments and returns 0.
 */
#include "ui/main.h"

int arvelo::runApp(int, char**, const arvelo::HostHooks&) { return 0; }
