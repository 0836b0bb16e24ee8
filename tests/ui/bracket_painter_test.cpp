// Bracket drawings painted into images; the PNGs land in the build folder
// (bracket-pictures/) to be looked at.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/app/theme.h"
#include "ui/bracket/bracket_painter.h"

using namespace arvelo;
using namespace arvelo::bracket;

namespace {

// Plays the first results so that cards show scores, winners and a match in play.
void playSome(Tournament& t, int results) {
    for (int i = 0; i < results && !t.completed; ++i) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) return;
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::confirmMatchStarted(t, called);
        TournamentEngine::enterResult(t, called, 2, 1, {{11, 7}, {8, 11}, {11, 9}});
    }
    const auto playable = TournamentEngine::playableMatches(t);
    if (!playable.empty()) {
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[1], playable.front());
        TournamentEngine::confirmMatchStarted(t, called);
    }
}

QImage rendered(const BracketGeometry& geometry, const QString& name) {
    QImage image(geometry.canvas.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintBracket(painter, geometry);
    }
    const QString folder = QCoreApplication::applicationDirPath() + "/../bracket-pictures";
    QDir().mkpath(folder);
    image.save(folder + "/" + name + ".png");
    return image;
}

}  // namespace

TEST(BracketPainter, PaintsBackgroundLinesAndCardsOfEveryKind) {
    AppLocale::setLanguage(AppLanguage::czech);
    auto eight = test::createdTournament(TournamentSystem::singleElimination, 8);
    playSome(eight, 5);
    auto thirteen = test::createdTournament(TournamentSystem::doubleElimination, 13);
    playSome(thirteen, 9);

    const struct {
        BracketGeometry geometry;
        QString name;
        QRgb background;
    } drawings[] = {
        {singleBracket(eight), "single-8", theme::bracketBackground},
        {mirroredBracket(eight), "mirrored-8", theme::bracketBackground},
        {doubleBracket(thirteen), "double-13", theme::doubleBracketBackground},
    };
    for (const auto& d : drawings) {
        const auto image = rendered(d.geometry, d.name);
        EXPECT_EQ(image.pixel(1, image.height() - 2), d.background) << d.name.toStdString();
        // Each card is drawn opaque over the background, its border at the edge.
        for (const auto& card : d.geometry.cards) {
            const auto inside = card.rect.toRect().adjusted(3, 3, -3, -3);
            EXPECT_NE(image.pixel(inside.right() - 1, inside.top() + 1), d.background) << card.matchId;
        }
    }
    AppLocale::setLanguage(AppLanguage::english);
    rendered(doubleBracket(thirteen), "double-13-en");
    AppLocale::setLanguage(AppLanguage::czech);
}
