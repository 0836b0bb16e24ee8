#pragma once
// Texts with names in them (the flows' and the result dialog's): the Czech
// text is translated first and the values go in afterwards, in one pass, so
// that a name is neither translated nor read as another placeholder.

#include <QString>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/app/text.h"

namespace arvelo {

inline QString filled(std::string_view czech, const std::vector<std::pair<QString, QString>>& values) {
    const QString pattern = trq(czech);
    QString text;
    qsizetype at = 0;
    while (at < pattern.size()) {
        qsizetype first = -1;
        const std::pair<QString, QString>* value = nullptr;
        for (const auto& candidate : values) {
            const qsizetype found = pattern.indexOf(candidate.first, at);
            if (found >= 0 && (first < 0 || found < first)) {
                first = found;
                value = &candidate;
            }
        }
        if (!value) break;
        text += pattern.mid(at, first - at) + value->second;
        at = first + value->first.size();
    }
    return text + pattern.mid(at);
}

}  // namespace arvelo
