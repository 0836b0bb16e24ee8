// The English interface shows no Czech: on every screen and dialog of the
// screen list (screenshots.cpp), no visible text (titles, labels, buttons,
// tooltips, drop-down items, placeholders, tabs, table cells and headers) is
// still a Czech text of the translation table, and no widget's tooltip, shown
// or not, is a Czech text that the table lacks.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <algorithm>
#include <set>

#include "i18n/translation_table.h"
#include "screenshots.h"
#include "ui/app/text.h"

namespace arvelo::test {
namespace {

std::set<QString> czechTexts() {
    std::set<QString> texts;
    for (const auto* rows : {&translationRows(), &storageMessageRows(), &engineMessageRows()})
        for (const TranslationRow& row : *rows)
            if (row.czech != row.english) texts.insert(qs(row.czech));
    return texts;
}

QString plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void addModelTexts(const QAbstractItemModel* model, QStringList& texts) {
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->headerData(row, Qt::Vertical).toString();
        for (int column = 0; column < model->columnCount(); ++column)
            for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
                texts << model->data(model->index(row, column), role).toString();
    }
}

// Everything a user can read on the shown window.
QStringList visibleTexts(QWidget* shown) {
    QStringList texts{shown->windowTitle()};
    QList<QWidget*> widgets = shown->findChildren<QWidget*>();
    widgets.prepend(shown);
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(shown) && widget != shown) continue;
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << plain(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* line = qobject_cast<QLineEdit*>(widget)) texts << line->placeholderText();
        if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) texts << lines->placeholderText();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && !qobject_cast<QHeaderView*>(widget))
            addModelTexts(view->model(), texts);
    }
    return texts;
}

// Tooltips are fixed texts, never names, so a letter that only Czech words
// have is a Czech text without an English row.
bool hasCzechLetter(const QString& text) {
    static const QString letters = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return letters.contains(c); });
}

// The tooltips of every widget, hidden ones too: a tool that does not fit
// the window now, or is shown only in another state, still has one.
QStringList toolTips(QWidget* shown) {
    QStringList tips{shown->toolTip()};
    for (QWidget* widget : shown->findChildren<QWidget*>()) tips << widget->toolTip();
    return tips;
}

TEST(EnglishTextsTest, NoScreenOrDialogShowsATextOfTheTableInCzech) {
    const std::set<QString> czech = czechTexts();
    int screens = 0;
    visitScreens(AppLanguage::english, [&](QWidget* shown, const QString& name) {
        ++screens;
        for (const QString& text : visibleTexts(shown) + toolTips(shown))
            EXPECT_EQ(czech.count(text.trimmed()), 0u) << name.toStdString() << ": \"" << text.toStdString() << '"';
        for (const QString& tip : toolTips(shown))
            EXPECT_FALSE(hasCzechLetter(tip)) << name.toStdString() << ": tooltip \"" << tip.toStdString() << '"';
    });
    EXPECT_GT(screens, 10);
}

}  // namespace
}  // namespace arvelo::test
