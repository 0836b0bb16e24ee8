#pragma once
// A participant who arrives after the draw takes a free first-round bye: the
// name dialog and the preview of what the entry changes.

#include <QString>
#include <cstdint>

#include "model/records.h"
#include "ui/widgets/dialog.h"

class QPushButton;

namespace arvelo {

class Field;

class LateEntryDialog : public Dialog {
    Q_OBJECT
public:
    // `capacity`: how many free byes there are.
    LateEntryDialog(std::int64_t capacity, QWidget* parent);

    // The name typed, as it is kept; never empty once accepted.
    QString name() const;

    Field* nameField() const { return name_; }
    QPushButton* addButton() const { return add_; }

private:
    Field* name_;
    QPushButton* add_;
};

// The preview's lines, one per line, in the current language: the new
// participant, where they go, their opponent, the byes before and after, and
// what happens to everyone else.
QString lateEntryPreview(const Tournament& tournament, const TournamentMatch& target, std::int64_t capacity,
                         const QString& name);

}  // namespace arvelo
