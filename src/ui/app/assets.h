#pragma once

#include <QString>

namespace arvelo {

// The full path of a shipped asset, such as "fonts/NotoSans-Regular.ttf".
// Assets live in data/assets beside the program.
QString assetPath(const QString& relative);

}  // namespace arvelo
