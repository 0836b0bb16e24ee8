/*
 * Gives a Windows process its console output, its COM apartment and its arguments as UTF-8 in argv
 * form.
 */
#ifdef _WIN32

#include "host/windows_console.h"

#include <windows.h>

#include <shellapi.h>
#include <cstdio>
#include <ios>

namespace arvelo::host {

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (IsDebuggerPresent() && AllocConsole()) {
        FILE* stream = nullptr;
        freopen_s(&stream, "CONOUT$", "w", stdout);
        freopen_s(&stream, "CONOUT$", "w", stderr);
        // The C++ streams follow the reopened C streams.
        std::ios_base::sync_with_stdio();
    }
}

ComApartment::ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    // Only a successful CoInitializeEx may be balanced by CoUninitialize, and S_FALSE, for COM
    // already initialised, counts as success.
    if (initialised_) CoUninitialize();
}

std::string toUtf8(const wchar_t* text) {
    // With -1 as the input length the result includes the terminator: "ab" gives 3. So 0 means
    // failure and 1 an empty text.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length) - 1);
    return utf8;
}

// The pointers lead into the strings this object holds, so those must not change size and the
// object must not be copied while values() is in use. The closing null is what count() subtracts.
Arguments::Arguments(std::vector<std::string> values) : values_(std::move(values)), program_("arvelo_turnaje") {
    pointers_.push_back(program_.data());
    for (std::string& value : values_) pointers_.push_back(value.data());
    pointers_.push_back(nullptr);
}

Arguments commandLineArguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> values;
    // Starts at 1 to skip the program name; if the command line could not be split, the list stays
    // empty.
    for (int i = 1; wide && i < count; ++i) values.push_back(toUtf8(wide[i]));
    if (wide) LocalFree(wide);
    return Arguments(std::move(values));
}

}  // namespace arvelo::host

#endif
