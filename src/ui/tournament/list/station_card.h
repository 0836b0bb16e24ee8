#pragma once
// One playing station on the tournament screen: free or occupied, the match
// on it, and the buttons of its next step (call a match, start the waiting
// period, start the match, enter the result). Updated in place after every
// change; the countdown tick changes only the countdown label.

#include <optional>
#include <string>

#include "model/records.h"
#include "ui/widgets/card.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace arvelo {

class MatchCalling;

class StationCard : public Card {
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
    void addReportedMark(QVBoxLayout* texts);
    void setCountdownState(const char* state);
    void fitCountdown();

    MatchCalling& calling_;
    std::string stationId_;
    std::string matchId_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* detail_;
    QLabel* countdown_;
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
