/*
 * Builds the help screen from the sections in helpSections(), with one scrolling tab for each.
 * Every tab shows a sign, a title, an introduction and the section's points as numbered cards. The
 * page holds no help text of its own apart from its title. Tab captions are set apart from the tab
 * contents, because they have to follow a change of language.
 */
#include "ui/help/help_page.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/help/help_sections.h"
#include "ui/widgets/column.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/title_bar.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 780;

// One point as a card: a badge of fixed size with the number and the text beside it. The text
// takes the rest of the width through its stretch of 1, and the badge is aligned to the top so
// that it stays by the first line when the text wraps.
QWidget* pointCard(int number, const std::string& text) {
    auto* card = new QFrame;
    card->setProperty("card", true);
    card->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(14);
    auto* badge = new QLabel(QString::number(number));
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setObjectName(QStringLiteral("pointBadge"));
    layout->addWidget(badge, 0, Qt::AlignTop);
    layout->addWidget(paragraph(text), 1);
    return card;
}

QWidget* sectionView(const HelpSection& section) {
    auto* scroll = new CentredColumn(columnWidth);
    QVBoxLayout* column = scroll->column();
    column->addWidget(icons::label(icons::lightbulb, theme::accent, 56), 0, Qt::AlignHCenter);
    auto* title = heading(section.title, 22);
    title->setObjectName(QStringLiteral("sectionTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* introduction = paragraph(section.introduction);
    introduction->setAlignment(Qt::AlignCenter);
    column->addWidget(introduction);
    column->addSpacing(8);
    int number = 1;
    // Numbers come from the order of the points and start at 1 in each section, so moving a point
    // renumbers the cards after it.
    for (const std::string& point : section.points) column->addWidget(pointCard(number++, point));
    // The stretch takes the spare height, so a short section stays at the top instead of spreading
    // its cards apart.
    column->addStretch(1);
    return scroll;
}

}  // namespace

HelpPage::HelpPage(AppContext& context, QWidget* parent) : Page(context, parent), tabs_(new QTabWidget) {
    QVBoxLayout* body = scaffold("Nápověda");
    titleBar()->setLeading(icons::label(icons::lightbulb, theme::accent, 26));
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    tabs_->setDocumentMode(true);
    tabs_->tabBar()->setUsesScrollButtons(true);
    tabs_->tabBar()->setExpanding(false);
    for (const HelpSection& section : helpSections()) tabs_->addTab(sectionView(section), QString());
    // The tabs were added with empty captions, and this fills them in. Tab i takes its caption
    // from section i, so the tabs must stay in the order of helpSections().
    onLanguageChange(tabs_, [this] {
        for (int i = 0; i < tabs_->count(); ++i)
            tabs_->setTabText(i, trq(helpSections()[static_cast<std::size_t>(i)].tab));
    });
    tabs_->setCurrentIndex(0);
    body->addWidget(tabs_);
}

}  // namespace arvelo
