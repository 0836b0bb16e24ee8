#pragma once
// Paints one registry player as a card: a round badge with the first letter,
// the name, the nickname and club under it, and the two row actions at the
// right ("Náhled a úprava" and "Odstranit") with their tooltips. Where each
// part sits is one function, shared by painting, clicks and tooltips.

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>
#include <optional>

namespace arvelo {

enum class PlayerAction { open, edit, remove };

struct PlayerCardGeometry {
    QRect card;
    QRect badge;
    QRect name;
    QRect details;
    QRect edit;
    QRect remove;
};

// The parts of the card drawn in the row's rectangle.
PlayerCardGeometry playerCardGeometry(const QRect& row);
// What a click at the point does: one of the two buttons, else opening the
// player; nothing in the gap below the card.
std::optional<PlayerAction> playerActionAt(const QRect& row, const QPoint& point);

class PlayerCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PlayerCardDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // A glyph of the icon font, drawn once per pixel ratio and then copied:
    // drawing it as text would lay the text out for every row painted.
    struct Glyph {
        QIcon icon;
        mutable QPixmap pixmap;
        const QPixmap& at(qreal pixelRatio) const;
    };

    Glyph edit_;
    Glyph remove_;
};

}  // namespace arvelo
