#pragma once
// The everyday flows of the tournament screen: calling a match to a station
// (the next one or one chosen by hand), the arrival countdown, starting a
// match and entering its result. Each flow collects what it needs from the
// organiser and applies one engine operation through the session; a flow
// whose screen has gone meanwhile changes nothing.

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

namespace arvelo {

class TournamentSession;

class MatchCalling : public QObject {
    Q_OBJECT
public:
    // `screen` shows the dialogs and the messages; the object lives as its child.
    MatchCalling(QWidget* screen, TournamentSession& session);

    // Station card actions.
    void assignNext(const std::string& stationId);
    void manual(const std::string& stationId);
    void startWaiting(const std::string& matchId);
    void startMatch(const std::string& matchId);
    void result(const std::string& matchId);

    // The same without a station card: the station is asked for when more
    // than one is free, the started match when more than one runs.
    void chooseFreeStation(std::function<void(const std::string& stationId)> chosen);
    void assignNextToFreeStation();
    void manualToFreeStation();
    void resultOfRunningMatch();

signals:
    // A dialog of the station's next step closed (the result, or the starting
    // list after an unpaid entry fee held a call back; no station: any).
    // `changing`: a change is on its way to the session.
    void stepDialogClosed(const std::string& stationId, bool changing);

private:
    // No match can be called but one whose participants have not all paid:
    // says who, and offers the starting list. True when it said so.
    bool heldByUnpaid(const std::string& stationId);

    QWidget* screen_;
    QPointer<TournamentSession> session_;
};

}  // namespace arvelo
