// Typed names are data: every screen, dialog, board and print of the walk
// shows a name holding markup as the text it is, never as markup (no image,
// no bold, no object replacement character for screen readers).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTextDocument>
#include <set>

#include "screenshots.h"
#include "tournament_fixture.h"

namespace arvelo::test {
namespace {

bool shownAsMarkup(Qt::TextFormat format, const QString& text) {
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich && (text.contains(QStringLiteral("<img src=x")) || text.contains(QStringLiteral("<b>")));
}

void checkAccessible(QAccessibleInterface* face, const QString& screen, int depth) {
    if (!face || !face->isValid() || depth > 40) return;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
        const QString text = face->text(kind);
        EXPECT_FALSE(text.contains(QChar(0xFFFC))) << screen.toStdString() << ": " << text.toStdString();
    }
    for (int i = 0; i < face->childCount(); ++i) checkAccessible(face->child(i), screen, depth + 1);
}

TEST(MarkupNames, EveryScreenShowsThemAsText) {
    markupNames() = true;
    std::set<QString> withName;
    visitScreens(AppLanguage::czech, [&](QWidget* shown, const QString& screen) {
        for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(shown)) continue;
            EXPECT_FALSE(shownAsMarkup(label->textFormat(), label->text()))
                << screen.toStdString() << " " << label->objectName().toStdString() << ": "
                << label->text().toStdString();
            if (label->text().contains(QStringLiteral("<img src=x")) || label->text().contains(QStringLiteral("<b>")))
                withName.insert(screen);
        }
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            EXPECT_FALSE(shownAsMarkup(Qt::AutoText, widget->toolTip()))
                << screen.toStdString() << " tooltip of " << widget->objectName().toStdString();
        }
        checkAccessible(QAccessible::queryAccessibleInterface(shown), screen, 0);
    });
    markupNames() = false;
    // The walk really showed the names: on the screens with players at least.
    EXPECT_GT(withName.size(), 5u);
}

}  // namespace
}  // namespace arvelo::test
