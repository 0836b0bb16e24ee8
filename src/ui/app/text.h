#pragma once
// Conversions between the core's UTF-8 texts and Qt's strings.

#include <QString>
#include <string>
#include <string_view>

namespace arvelo {

inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

inline std::string ss(const QString& text) { return text.toStdString(); }

// The Czech text in the current language, as a Qt string.
QString trq(std::string_view czech);

}  // namespace arvelo
