#pragma once
// One playing station on the tournament screen: free or occupied, the match
// on it, and the buttons of its next step (call a match, start the waiting
// period, start the match, enter the result). The buttons of each step sit
// on a page of their own, and the texts keep one line, so that a change of
// the station repaints its card and lays out nothing beyond it; a change that
// leaves the station as it was touches nothing. The countdown tick changes
// only the countdown label.

#include <QString>
#include <optional>
#include <string>

#include "model/enums.h"
#include "model/records.h"
#include "ui/tournament/list/fenced.h"
#include "ui/widgets/card.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace arvelo {

class MatchCalling;

class StationCard : public Fenced<Card> {
    Q_OBJECT
public:
    StationCard(MatchCalling& calling, QWidget* parent = nullptr);

    // Shows station number `index` of the tournament.
    // `callReason`: why no match can be called now (callUnavailableReason),
    // the same for every station, so asked once for all of them.
    void show(const Tournament& tournament, std::size_t index, const std::optional<std::string>& callReason);
    void tick(const Tournament& tournament);
    void setBusy(bool busy);

    QLabel* countdown() const { return countdown_; }
    // The match on the station; empty while it is free.
    const std::string& matchId() const { return matchId_; }
    // A player reported the match's result from a phone and it waits for the organiser.
    void setReported(bool reported);
    bool reported() const { return reported_ != nullptr && !reported_->isHidden(); }
    const std::string& stationId() const { return stationId_; }
    // The button of the station's next step that can be pressed now, or null.
    QPushButton* nextAction() const;

signals:
    // The waiting period of the called match ran out and the organiser records the no-show.
    void forfeitRequested(const std::string& matchId);

private:
    // The step of the station, one page of buttons each (none once the tournament is over).
    enum class Step { free, closed, called, playing };
    // Everything a card shows apart from the countdown's text.
    struct Shown {
        QString name;
        QString detail;
        Step step = Step::closed;
        bool waitingButton = false;
        bool counting = false;
        bool expired = false;
        QString callReason;
        // The buttons' texts and the countdown's width follow the language.
        AppLanguage language = AppLanguage::czech;
        bool operator==(const Shown&) const = default;
    };

    void addReportedMark(QVBoxLayout* texts);
    void addPages(QVBoxLayout* layout);
    void apply(const Shown& shown);
    void showWaitOrForfeit(QPushButton* button);
    void setCountdownState(const char* state);
    void fitCountdown();

    MatchCalling& calling_;
    std::string stationId_;
    std::string matchId_;
    std::optional<Shown> shown_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* detail_;
    QStackedWidget* pages_;
    QWidget* freePage_;
    QWidget* calledPage_;
    QWidget* playingPage_;
    QLabel* countdown_;
    QStackedWidget* waitOrForfeit_;
    QPushButton* assign_;
    QPushButton* manual_;
    QPushButton* startWaiting_;
    QPushButton* startMatch_;
    QPushButton* result_;
    QPushButton* forfeit_;
    bool occupied_ = false;
    QWidget* reported_ = nullptr;
    bool callable_ = true;
};

}  // namespace arvelo
