/*
 * Builds the card widget of one registry player: a round badge, the name with a line of details
 * under it, and two icon buttons. The texts are taken from the player once, in the constructor.
 * Labels let the mouse through to the card, while the buttons keep their clicks and pass them on
 * as signals.
 */
#include "ui/players/player_card.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

// Cuts at the first grapheme boundary, so a letter with a combining accent stays whole. An empty
// name has no further boundary and gives an empty badge. Upper-casing follows the cut and can
// lengthen the text: "ß" becomes "SS".
QString badgeText(const QString& displayName) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, displayName);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? displayName.left(end).toUpper() : QString();
}

PlayerCard::PlayerCard(const Player& player, QWidget* parent) : Card(true, parent) {
    setObjectName(QStringLiteral("player:") + qs(player.id));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 8, 10);
    layout->setSpacing(14);

    auto* badge = new QLabel(badgeText(qs(player.displayName)));
    badge->setObjectName(QStringLiteral("badge"));
    badge->setFixedSize(42, 42);
    badge->setAlignment(Qt::AlignCenter);
    // The radius of 21 is half the fixed size of 42, which makes the square a circle.
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 21px; font-weight: bold; font-size: 17px;")
                             .arg(theme::css(theme::highlightedCard), theme::css(theme::primary)));
    layout->addWidget(badge);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new TrLabel(player.displayName);
    name->setObjectName(QStringLiteral("name"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    name->setFont(bold);
    texts->addWidget(name);
    QStringList details;
    // Empty parts are left out, so the separator appears only between two texts.
    for (const std::string* part : {&player.nickname, &player.club})
        if (!part->empty())
            details << qs(*part);
    auto* detail = new QLabel(details.join(QStringLiteral(" • ")));
    detail->setObjectName(QStringLiteral("details"));
    detail->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(theme::darkGrey)));
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    // Has to follow addLayout(): the name and the details become children of the card only there,
    // and findChildren() would miss them earlier.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* edit = iconButton(icons::edit, theme::primary, "Náhled a úprava");
    edit->setObjectName(QStringLiteral("edit"));
    connect(edit, &QToolButton::clicked, this, &PlayerCard::editRequested);
    layout->addWidget(edit);
    auto* remove = iconButton(icons::deleteOutline, theme::errorRed, "Odstranit");
    remove->setObjectName(QStringLiteral("delete"));
    connect(remove, &QToolButton::clicked, this, &PlayerCard::deleteRequested);
    layout->addWidget(remove);
}

}  // namespace arvelo
