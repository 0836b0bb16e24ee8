#include <QPointer>

#include "engine/tournament_engine.h"
#include "ui/app/text.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/flows/flows.h"
#include "ui/widgets/choice_dialog.h"

namespace arvelo {

namespace {

void store(TournamentSession& session, const std::string& participantId) {
    session.mutate([participantId](Tournament& t) { t.bestWomanParticipantId = participantId; });
}

}  // namespace

void chooseBestWoman(QWidget* screen, TournamentSession& session) {
    const std::vector<Participant> candidates = TournamentEngine::bestWomanCandidates(session.tournament());
    if (candidates.empty()) return;
    if (candidates.size() == 1) {
        store(session, candidates.front().id);
        return;
    }
    QStringList names;
    std::vector<std::string> ids;
    for (const Participant& p : candidates) {
        names << qs(p.name);
        ids.push_back(p.id);
    }
    QPointer<QWidget> shown(screen);
    QPointer<TournamentSession> guard(&session);
    chooseOne(screen, "Vyberte nejlepší ženu při shodě", names, [shown, guard, ids](int index) {
        if (!shown || !guard) return;
        store(*guard, ids.at(static_cast<std::size_t>(index)));
    });
}

}  // namespace arvelo
