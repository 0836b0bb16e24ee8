#pragma once
// Which participants still in play are available: a switch per participant,
// each change stored at once; those who have finished the tournament listed
// apart.

#include <QPointer>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

#include "ui/widgets/dialog.h"
#include "ui/widgets/rows_model.h"

class QListView;
class QPushButton;

namespace arvelo {

class TournamentSession;
struct TournamentChange;

// The participants in play, one row each: the name, whether they are
// available (the check state) and the line that says so. Setting the check
// state stores the change through the session; the row shows it once stored.
class AvailabilityModel : public RowsModel {
    Q_OBJECT
public:
    static constexpr int subtitleRole = Qt::UserRole + 1;

    AvailabilityModel(TournamentSession& session, std::vector<std::string> participantIds, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Not checkable while a change is being stored.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void refresh(const TournamentChange& change);

    QPointer<TournamentSession> session_;
    std::vector<std::string> ids_;
};

// A row as a card with the name, the line under it and a switch; a click or
// Space turns the switch.
class AvailabilityDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

class AvailabilityDialog : public Dialog {
    Q_OBJECT
public:
    AvailabilityDialog(TournamentSession& session, QWidget* parent);

    // Null when nobody is in play any more.
    QListView* inPlay() const { return inPlay_; }
    // Null when nobody has finished yet.
    QPushButton* finishedToggle() const { return finishedToggle_; }
    QListView* finished() const { return finished_; }
    QPushButton* doneButton() const { return done_; }

private:
    // Every switch is stored as it turns; closing waits only for a change still being stored.
    void finish();

    QPointer<TournamentSession> session_;
    QListView* inPlay_ = nullptr;
    QPushButton* finishedToggle_ = nullptr;
    QListView* finished_ = nullptr;
    QPushButton* done_;
};

}  // namespace arvelo
