// The theme's style sheets name their colours by role: every placeholder is
// filled from the table, and a translucent role keeps its alpha.

#include <gtest/gtest.h>
#include <QRegularExpression>

#include "ui/app/theme.h"

namespace arvelo::test {
namespace {

TEST(Theme, StyleSheetsTakeEveryColourFromTheRoles) {
    const QString sheet = theme::styleSheet();
    const QRegularExpressionMatch left = QRegularExpression(QStringLiteral(R"(\{[A-Za-z]+\})")).match(sheet);
    EXPECT_FALSE(left.hasMatch()) << "unknown role " << left.captured().toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("QWidget#screen { background: #f6f6f4; }")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("QToolButton:hover { background: rgba(0, 0, 0, 20); }")))
        << "a translucent role is written with its alpha, which the style sheet reads as 0…255";
    EXPECT_TRUE(sheet.contains(QStringLiteral("arrow_down.png")));
}

}  // namespace
}  // namespace arvelo::test
