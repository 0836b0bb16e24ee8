#pragma once
// Picking one line of a list: a station, a match, a participant.

#include <QStringList>
#include <functional>
#include <string>

#include "ui/widgets/dialog.h"

class QListView;
class QStringListModel;

namespace arvelo {

// The lines are data (names of people and stations) and are shown exactly as
// given. A click or Enter on a line chooses it; Escape or "Zrušit" chooses
// nothing.
class ChoiceDialog : public Dialog {
    Q_OBJECT
public:
    ChoiceDialog(QWidget* parent, std::string czechTitle, QStringList lines);

    QListView* list() const { return list_; }
    // The line chosen last; -1 before a choice.
    int chosenRow() const { return chosen_; }

signals:
    void chosen(int index);

private:
    void choose(int row);

    QStringListModel* model_;
    QListView* list_;
    int chosen_ = -1;
};

// Opens the choice over `parent`; `chosen(index)` runs after a choice,
// dismissing calls nothing.
void chooseOne(QWidget* parent, std::string czechTitle, QStringList lines, std::function<void(int)> chosen);

}  // namespace arvelo
