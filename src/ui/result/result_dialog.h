#pragma once
// Entering the result of one started match: two scores, or the score of each
// set when the rule asks for them, checked with the engine's own validation
// so that a rejected entry can be corrected without retyping it. A no-show is
// reported from here as a forfeit.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/domain.h"
#include "ui/widgets/dialog.h"

class QLabel;
class QPushButton;

namespace arvelo {

class Field;

struct EnteredResult {
    std::int64_t scoreA = 0;
    std::int64_t scoreB = 0;
    std::vector<SetScore> setScores;  // empty without set detail
    friend bool operator==(const EnteredResult&, const EnteredResult&) = default;
};

// The side (0 = A, 1 = B) that did not show up.
struct ForfeitChoice {
    int absentSide = 0;
    friend bool operator==(const ForfeitChoice&, const ForfeitChoice&) = default;
};

using ResultChoice = std::variant<EnteredResult, ForfeitChoice>;

class ResultDialog : public Dialog {
    Q_OBJECT
public:
    // The dialog copies what it needs; the tournament is never changed here.
    ResultDialog(const TournamentMatch& match, const Tournament& tournament, QWidget* parent);

    // Set when the dialog was accepted; none after a cancel or dismissal.
    const std::optional<ResultChoice>& choice() const { return choice_; }

    // The shown error in the current language; empty when there is none.
    QString errorText() const;

    // For tests and screenshots.
    Field* scoreA() const { return scoreA_; }
    Field* scoreB() const { return scoreB_; }
    const std::vector<Field*>& setA() const { return setA_; }
    const std::vector<Field*>& setB() const { return setB_; }
    QPushButton* forfeitButton() const { return forfeit_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    void buildScoreFields();
    void buildSetRows();
    void confirm();
    void chooseForfeit();
    // The error is kept as a Czech template and its number, so that it
    // follows a language switch while the dialog is open.
    void showError(std::string czechTemplate, std::optional<std::int64_t> setNumber = std::nullopt);
    void growToFit();

    ScoringRule rule_;
    bool allowDraw_;
    QString nameA_;
    QString nameB_;
    Field* scoreA_ = nullptr;
    Field* scoreB_ = nullptr;
    std::vector<Field*> setA_;
    std::vector<Field*> setB_;
    QLabel* error_;
    std::string errorTemplate_;
    std::optional<std::int64_t> errorSetNumber_;
    QPushButton* forfeit_;
    QPushButton* confirm_;
    std::optional<ResultChoice> choice_;
};

}  // namespace arvelo
