#pragma once
// Files drawn and written on threads of their own, so that the screen stays
// usable meanwhile. The main window waits for them when it goes: no such
// thread outlives the objects of the program, and a file is either written
// whole or not at all (every export writes atomically).

#include <functional>

namespace arvelo {

// Runs the work on a thread of the exports. It must reach the user interface
// only through queued calls.
void startBackgroundExport(std::function<void()> work);

// Returns once every export started so far has finished.
void finishBackgroundExports();

}  // namespace arvelo
