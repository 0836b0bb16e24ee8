/*
 * Copies the current user's registry setting into a window attribute of the desktop window
 * manager, once on a direct call and again for each message to that window that announces a colour
 * change.
 */
#ifdef _WIN32

#include "host/windows_title_bar.h"

#include <windows.h>

#include <dwmapi.h>

#include <cwchar>

namespace arvelo::host {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDKs do not name it.
constexpr DWORD immersiveDarkMode = 20;

bool readLightTheme(DWORD& value) {
    // Goes in as the capacity of value in bytes; RegGetValueW fails when the data does not fit.
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS;
}

}  // namespace

void applyTitleBarTheme(void* window) {
    DWORD light = 1;
    if (!readLightTheme(light)) return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(window), immersiveDarkMode, &dark, sizeof dark);
}

void followTitleBarTheme(void* window, void* message) {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != static_cast<HWND>(window)) return;
    // WM_SETTINGCHANGE can come with a null lParam, so that is tested before wcscmp reads it as a
    // string.
    const bool schemeChanged = msg->message == WM_DWMCOLORIZATIONCOLORCHANGED ||
                               (msg->message == WM_SETTINGCHANGE && msg->lParam &&
                                std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"ImmersiveColorSet") == 0);
    if (schemeChanged) applyTitleBarTheme(window);
}

}  // namespace arvelo::host

#endif
