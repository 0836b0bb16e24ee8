#pragma once
// The disqualification dialog: who, why, and in the points systems whether
// the matches already played count as losses too.

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "ui/widgets/dialog.h"

class QComboBox;
class QPushButton;

namespace arvelo {

class Field;
class ToggleSwitch;

struct Disqualification {
    std::string participantId;
    std::string reason;  // as it is kept, never blank
    bool alsoPlayed = false;
};

// The participants that can still be disqualified: not yet disqualified and
// still in play, in the order of the starting list.
std::vector<Participant> disqualificationCandidates(const Tournament& tournament);

class DisqualificationDialog : public Dialog {
    Q_OBJECT
public:
    // `candidates` must not be empty.
    DisqualificationDialog(const Tournament& tournament, std::vector<Participant> candidates, QWidget* parent);

    // What was confirmed; set once the dialog has been accepted.
    const std::optional<Disqualification>& choice() const { return choice_; }

    QComboBox* participant() const { return participant_; }
    Field* reason() const { return reason_; }
    // Only in round robin, Swiss and groups.
    ToggleSwitch* alsoPlayed() const { return alsoPlayed_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    void confirm();

    std::vector<Participant> candidates_;
    QComboBox* participant_;
    Field* reason_;
    ToggleSwitch* alsoPlayed_ = nullptr;
    QPushButton* confirm_;
    std::optional<Disqualification> choice_;
};

}  // namespace arvelo
