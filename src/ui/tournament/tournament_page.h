#pragma once
// The screen of a running (or finished) tournament: key figures, stations
// with their matches, tables, the rounds and the winner, or the drawing of
// the bracket. Every change goes through the tournament's session; a
// one-second timer moves the arrival countdowns while the screen is shown.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "model/records.h"
#include "ui/board/call_board.h"
#include "ui/nav/page.h"
#include "ui/widgets/icons.h"

class QAbstractButton;
class QStackedWidget;

namespace arvelo {

class ClassicView;
class MatchCalling;
class PhoneService;
class Tool;
class ToolSet;
class TournamentListView;
class TournamentSession;

class TournamentPage : public Page {
    Q_OBJECT
public:
    TournamentPage(AppContext& context, Tournament tournament);
    ~TournamentPage() override;

    TournamentSession& session() const { return *session_; }
    MatchCalling& calling() const { return *calling_; }
    TournamentListView* listView() const { return list_; }
    // Null until the drawing is first shown.
    ClassicView* classicView() const { return classic_; }
    bool showsClassicView() const { return classicShown_; }
    // Null while the players' board is closed.
    CallBoard* board() const { return board_; }
    // The players' phones of this tournament; their server runs while the tool is on.
    PhoneService& phones() const { return *phones_; }

    void setClassicView(bool shown);
    void openStandings();
    // The drawing on paper or as a PDF in the export folder.
    void printOrSaveBracket();
    void openBoard();
    bool boardOpen() const;
    void closeBoard();

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void buildToolbar();
    void addTextTools();
    void addIconTools();
    Tool& textTool(const char* czech, const char* objectName, std::function<void()> run);
    Tool& iconTool(icons::Glyph glyph, const char* objectName, std::function<QString()> name,
                   std::function<void()> run);
    void tick();
    // The players' phones (tournament_page_phones.cpp).
    void addPhoneTools();
    void setPhonesOn(bool on);
    void showPhoneState();
    void keepFocusOnTheNextStep();
    // Puts the focus on the next step after a result: the station's next
    // button, another station's, or the list of matches, and brings it into
    // view. `keepScroll`: only among what is in view, where the list stays.
    void focusNextAction(bool keepScroll = false);

    TournamentSession* session_;
    MatchCalling* calling_;
    QStackedWidget* views_;
    TournamentListView* list_;
    ClassicView* classic_ = nullptr;
    bool classicShown_ = false;
    QAbstractButton* toggle_ = nullptr;
    QPointer<CallBoard> board_;
    ToolSet* tools_ = nullptr;
    QTimer refresh_;
    PhoneService* phones_ = nullptr;
    Tool* phonesTool_ = nullptr;
    QAbstractButton* reportsButton_ = nullptr;
    // The station whose result dialog closed, until the focus moved on from it.
    std::optional<std::string> focusStation_;
};

}  // namespace arvelo
