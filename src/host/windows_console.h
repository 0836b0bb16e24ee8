#pragma once
// Windows start-up services of the host: console output, the COM apartment
// and the command line as UTF-8. Free of the toolkit.

#ifdef _WIN32

#include <string>
#include <vector>

namespace arvelo::host {

// Started from a console: write to it. Otherwise, under a debugger, open a
// console of our own. Without either, output is discarded.
void attachConsole();

// COM initialised as a single-threaded apartment for the life of the object.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

// The process's arguments without the program name, each converted from
// UTF-16 to UTF-8; an argument with an invalid sequence becomes empty.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> values);
    // argc and argv style, with the program name first as the toolkit expects.
    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** values() { return pointers_.data(); }
    const std::vector<std::string>& list() const { return values_; }

private:
    std::vector<std::string> values_;
    std::string program_;
    std::vector<char*> pointers_;
};

Arguments commandLineArguments();
std::string toUtf8(const wchar_t* text);

}  // namespace arvelo::host

#endif
