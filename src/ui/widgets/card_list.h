#pragma once
// A list view whose rows are cards painted by a delegate: nothing is selected
// or edited in place, the cards lie on the screen's own background, and the
// pointer shows that a card can be clicked.
//
// CardListView with a CardDelegate is such a list of the usual card: a round
// sign at the left, the name (Qt::DisplayRole) and a line under it
// (cardLineRole), round buttons at the right with their tooltips. Every
// action of a row is reached by mouse and keyboard: a click on a button does
// its action, a click on the card opens the row, and keys of the current row
// do what the buttons do. Where each part sits is one function, shared by
// painting, clicks and tooltips.

#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>
#include <optional>
#include <vector>

namespace arvelo {

void setUpCardList(QListView& view);

// The line under the name, in the model of a card list.
inline constexpr int cardLineRole = Qt::UserRole;

// Sizes of a card, in pixels.
struct CardShape {
    int height;       // of the card; a gap follows before the next card
    int padding;      // before the sign, and between the sign, the texts and the buttons
    int signSize;     // the round sign at the left
    int buttonSize;   // each round button at the right
    int buttonInset;  // between the last button and the card's right edge
    int textInset;    // between the card's top or bottom and the texts
    int lineGap;      // between the card's middle and the line's top
};

struct CardGeometry {
    QRect card;
    QRect sign;
    QRect name;
    QRect line;
    std::vector<QRect> buttons;  // from left to right
};

// A round button at the right of the card.
struct CardButton {
    QIcon icon;
    const char* toolTip;  // Czech
    int action;
};

class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CardDelegate(CardShape shape, std::vector<CardButton> buttons, int openAction, QObject* parent = nullptr);

    // The parts of the card drawn in the row's rectangle.
    CardGeometry geometry(const QRect& row) const;
    // What a click at the point does: a button's action, else opening the
    // row; nothing in the gap below the card.
    virtual std::optional<int> actionAt(const QRect& row, const QPoint& point) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    static constexpr qreal radius = 14;
    static constexpr int iconSize = 24;

    int openAction() const { return openAction_; }
    const QIcon& buttonIcon(std::size_t button) const { return buttons_[button].button.icon; }
    virtual void paintSign(QPainter* painter, const QStyleOptionViewItem& option, const QRect& sign,
                           const QModelIndex& index) const = 0;
    // The card's outline and face (with the pen and brush left as they are).
    virtual void paintFrame(QPainter* painter, const QRect& card, bool focused) const;
    // The glyph of a round button, centred in it.
    virtual void paintGlyph(QPainter* painter, std::size_t button, const QRect& area) const;

private:
    // A glyph of the icon font, drawn once per pixel ratio and then copied:
    // drawing it as text would lay the text out for every row painted.
    struct Button {
        CardButton button;
        mutable QPixmap pixmap;
        const QPixmap& at(qreal pixelRatio) const;
    };

    CardShape shape_;
    std::vector<Button> buttons_;
    int openAction_;
};

class CardListView : public QListView {
    Q_OBJECT
public:
    struct Key {
        int key;  // Qt::Key
        int action;
    };

    // Takes the delegate; the keys act on the current row.
    CardListView(CardDelegate* delegate, std::vector<Key> keys, QWidget* parent = nullptr);

    CardDelegate* cardDelegate() const { return delegate_; }

signals:
    // `byKey` is set when a key asked, which is pressed by mistake more
    // easily than a button is clicked.
    void actionRequested(int action, const QModelIndex& index, bool byKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CardDelegate* delegate_;
    std::vector<Key> keys_;
};

}  // namespace arvelo
