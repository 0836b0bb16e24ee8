#pragma once
// Entry point of the application library. This header includes no Qt header
// so that the host program can stay free of the toolkit.

namespace arvelo {

// Services of the host program that the application calls. Every member may
// be null; the host fills in what its platform needs.
struct HostHooks {
    // Called once with the native handle of the main window, before it is shown.
    void (*windowCreated)(void* nativeWindow) = nullptr;
    // Called with every native message of the main window; the application
    // ignores the return value and always passes the message on.
    void (*nativeMessage)(void* nativeWindow, void* message) = nullptr;
    // Called by a second start on the same database just before it asks the
    // running copy to bring its window to the front, where the system allows
    // that only with the started program's leave.
    void (*yieldForeground)() = nullptr;
};

// Runs the whole application and returns the process exit code. The
// arguments are accepted and ignored.
int runApp(int argc, char** argv, const HostHooks& hooks);

}  // namespace arvelo
