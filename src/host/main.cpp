// The program arvelo_turnaje: prepares the process and runs the application
// library in its main window. No toolkit header is needed here.

#include "ui/main.h"

#ifdef _WIN32
#include <windows.h>

#include "host/windows_console.h"
#include "host/windows_title_bar.h"
#endif

#ifdef _WIN32
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    arvelo::host::attachConsole();
    arvelo::host::ComApartment com;
    arvelo::host::Arguments arguments = arvelo::host::commandLineArguments();
    arvelo::HostHooks hooks;
    hooks.windowCreated = arvelo::host::applyTitleBarTheme;
    hooks.nativeMessage = arvelo::host::followTitleBarTheme;
    // Only the program the user just started may bring a window to the front;
    // a second start hands that right to the copy that already runs.
    hooks.yieldForeground = [] { AllowSetForegroundWindow(ASFW_ANY); };
    return arvelo::runApp(arguments.count(), arguments.values(), hooks);
}
#else
int main(int argc, char** argv) { return arvelo::runApp(argc, argv, arvelo::HostHooks{}); }
#endif
