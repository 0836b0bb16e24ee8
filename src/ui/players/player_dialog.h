#pragma once
// Enters a new player or edits one. A text that the typed-text rule does not
// keep (a blank display name, a control character) is refused here, with the
// reason under its field; the registry checks the limit and uniqueness after
// the dialog closes.

#include <optional>

#include "storage/player.h"
#include "ui/widgets/dialog.h"

class QComboBox;

namespace arvelo {

class Field;

class PlayerDialog : public Dialog {
    Q_OBJECT
public:
    explicit PlayerDialog(std::optional<Player> player, QWidget* parent = nullptr);

    // The entered player; valid once the dialog has been accepted.
    const Player& result() const { return result_; }

    Field* displayName() const { return displayName_; }

private:
    void save();

    std::optional<Player> original_;
    Player result_;
    Field* displayName_;
    Field* firstName_;
    Field* lastName_;
    Field* nickname_;
    Field* club_;
    Field* note_;
    QComboBox* gender_;
};

}  // namespace arvelo
