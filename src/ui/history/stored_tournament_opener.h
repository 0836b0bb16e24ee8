#pragma once
// Lists hold summaries; the tournament itself is read from the database only
// when it is opened. The opener reads it and pushes the tournament screen
// over the screen that asked, one at a time: a second click while the first
// is still being read does nothing.

#include <QObject>
#include <string>

namespace arvelo {

class Page;

class StoredTournamentOpener : public QObject {
    Q_OBJECT
public:
    explicit StoredTournamentOpener(Page& page);

    // A tournament that is gone or cannot be read is reported on the page.
    void open(const std::string& tournamentId);

signals:
    // The tournament screen has been pushed, or the failure shown.
    void finished();

private:
    Page& page_;
    bool opening_ = false;
};

}  // namespace arvelo
