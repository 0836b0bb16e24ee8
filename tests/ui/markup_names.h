#pragma once
// Names in the fixtures of the screens' walk. With markup on, every typed
// name carries markup (markup_names_test), which each screen must show as text.

#include <string>

namespace arvelo::test {

inline constexpr const char* markupInName = " <img src=x onerror=alert(1)><b>Bold</b>";
inline bool& markupNames() {
    static bool on = false;
    return on;
}
inline std::string shownName(const std::string& name) {
    return markupNames() && !name.empty() ? name + markupInName : name;
}
// The same within the registry's 25 characters.
inline std::string shownPlayerName(const std::string& name) {
    return markupNames() && !name.empty() ? "<b>" + name + "</b>" : name;
}

}  // namespace arvelo::test
