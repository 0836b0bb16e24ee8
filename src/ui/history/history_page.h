#pragma once
// Every stored tournament, finished or not, most recently changed first:
// opened again on the tournament screen, or deleted for good after a question.

#include <string>

#include "ui/nav/page.h"

class QStackedWidget;

namespace arvelo {

class HistoryModel;
class CardListView;
class StoredTournamentOpener;
class TrLabel;
struct TournamentSummary;

class HistoryPage : public Page {
    Q_OBJECT
public:
    // Rows read at a time: about one full screen of cards. The view asks for
    // more while it is not filled and as it is scrolled.
    static constexpr int pageSize = 12;

    explicit HistoryPage(AppContext& context, QWidget* parent = nullptr);

    const HistoryModel& model() const { return *model_; }
    CardListView* view() const { return view_; }
    void returned() override;

signals:
    // The list has been loaded (or failed to load) and is shown.
    void reloaded();
    // A deletion has finished, successfully or not.
    void deleteFinished();

private:
    enum class State { loading, empty, list, failed };

    void load();
    void loadMore(const TournamentSummary& last);
    void show(State state);
    void askToRemove(const TournamentSummary& tournament);
    void remove(const std::string& id, const std::string& name);

    HistoryModel* model_;
    StoredTournamentOpener* opener_;
    QStackedWidget* body_;
    CardListView* view_;
    TrLabel* failure_;
};

}  // namespace arvelo
