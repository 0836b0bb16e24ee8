#pragma once
// The main window's title bar follows the system's light or dark app mode,
// also when the user switches it while the program runs.

#ifdef _WIN32

namespace arvelo::host {

// Reads AppsUseLightTheme of the current user and turns the dark title bar
// on for 0 and off otherwise; an unreadable value changes nothing.
void applyTitleBarTheme(void* window);

// Applies the theme again when the system reports a colour-scheme change.
void followTitleBarTheme(void* window, void* message);

}  // namespace arvelo::host

#endif
