// Bracket drawings painted into images and onto a device that records the
// painted texts: the background, each connecting line of the geometry, each
// card and the texts of cards and headings, in Czech and in English. The
// PNGs land in the build folder (bracket-pictures/) to be looked at.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/app/text.h"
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

// One run of text as the painter handed it to the device: a text may come in
// several runs where its characters need other fonts.
struct TextRun {
    QString text;
    QPointF baseline;  // left end
};

// A paint device that keeps the painted texts and draws nothing else.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<TextRun>& runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return size_.width() * 254 / 960;
            case PdmHeightMM:
                return size_.height() * 254 / 960;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override { runs.push_back({item.text(), at}); }
        Type type() const override { return User; }
        std::vector<TextRun> runs;
    };

    QSize size_;
    mutable Engine engine_;
};

std::vector<TextRun> paintedTexts(const BracketGeometry& geometry) {
    TextRecorder recorder(geometry.canvas.toSize());
    {
        QPainter painter(&recorder);
        paintBracket(painter, geometry);
    }
    return recorder.runs();
}

// The runs whose baseline lies in the rectangle, left to right, joined.
std::vector<TextRun> runsIn(const std::vector<TextRun>& runs, const QRectF& rect) {
    std::vector<TextRun> inside;
    for (const auto& run : runs) {
        if (rect.contains(run.baseline)) inside.push_back(run);
    }
    std::sort(inside.begin(), inside.end(),
              [](const TextRun& a, const TextRun& b) { return a.baseline.x() < b.baseline.x(); });
    return inside;
}
QString joined(const std::vector<TextRun>& runs) {
    QString text;
    for (const auto& run : runs) text += run.text;
    return text;
}

// How far apart two colours are, the largest difference of a channel.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Checks points along each connecting line of the geometry, away from the
// cards that cover their ends: the line's colour is there, not the background.
void expectLinesPainted(const QImage& image, const BracketGeometry& geometry, QRgb background, const QString& name) {
    ASSERT_FALSE(geometry.lines.empty()) << name.toStdString();
    int checked = 0;
    for (std::size_t i = 0; i < geometry.lines.size(); ++i) {
        const QPainterPath& path = geometry.lines[i];
        for (int step = 1; step < 20; ++step) {
            const QPointF point = path.pointAtPercent(step / 20.0);
            const bool covered = std::any_of(geometry.cards.begin(), geometry.cards.end(), [&](const auto& card) {
                return card.rect.adjusted(-3, -3, 3, 3).contains(point);
            });
            if (covered) continue;
            // The nearest pixel of the antialiased pen's 3 × 3 neighbourhood.
            int nearest = 255;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const QPoint pixel(static_cast<int>(std::floor(point.x())) + dx,
                                       static_cast<int>(std::floor(point.y())) + dy);
                    if (image.rect().contains(pixel)) {
                        nearest = std::min(nearest, distance(image.pixel(pixel), theme::bracketLine));
                    }
                }
            }
            EXPECT_LT(nearest, distance(background, theme::bracketLine) / 3)
                << name.toStdString() << ": line " << i << " at " << point.x() << "," << point.y();
            ++checked;
        }
    }
    EXPECT_GT(checked, static_cast<int>(geometry.lines.size())) << name.toStdString();
}

struct Drawings {
    Tournament eight = test::createdTournament(TournamentSystem::singleElimination, 8);
    Tournament thirteen = test::createdTournament(TournamentSystem::doubleElimination, 13);
    Drawings() {
        playSome(eight, 5);
        playSome(thirteen, 9);
    }
};

}  // namespace

TEST(BracketPainter, PaintsBackgroundLinesAndCardsOfEveryKind) {
    AppLocale::setLanguage(AppLanguage::czech);
    const Drawings played;
    const struct {
        BracketGeometry geometry;
        QString name;
        QRgb background;
    } drawings[] = {
        {singleBracket(played.eight), "single-8", theme::bracketBackground},
        {mirroredBracket(played.eight), "mirrored-8", theme::bracketBackground},
        {doubleBracket(played.thirteen), "double-13", theme::doubleBracketBackground},
    };
    for (const auto& d : drawings) {
        const auto image = rendered(d.geometry, d.name);
        EXPECT_EQ(image.pixel(1, image.height() - 2), d.background) << d.name.toStdString();
        expectLinesPainted(image, d.geometry, d.background, d.name);
        // Each card is drawn opaque over the background, its border at the edge.
        for (const auto& card : d.geometry.cards) {
            const auto inside = card.rect.toRect().adjusted(3, 3, -3, -3);
            EXPECT_NE(image.pixel(inside.right() - 1, inside.top() + 1), d.background) << card.matchId;
        }
    }
    AppLocale::setLanguage(AppLanguage::english);
    rendered(doubleBracket(played.thirteen), "double-13-en");
    AppLocale::setLanguage(AppLanguage::czech);
}

// The card's header strip above its two rows.
constexpr double headerStrip = 20;

TEST(BracketPainter, CardsAndHeadingsShowTheirTextsInEitherLanguage) {
    const Drawings played;
    const struct {
        AppLanguage language;
        QString firstRound;  // the label of a winners' first-round card
        QString bye;
        QString winnerOf;  // a slot waiting for the winner of a known pairing
        QString loserOf;
        QString heading;  // of the double-elimination drawing
    } languages[] = {
        {AppLanguage::czech, "Horní pavouk – 1. kolo", "VOLNO", "Vítěz zápasu ", "Poražený zápasu ",
         "HORNÍ PAVOUK – VÍTĚZOVÉ"},
        {AppLanguage::english, "Upper bracket - round 1", "BYE", "Winner of ", "Loser of ", "UPPER BRACKET - WINNERS"},
    };
    for (const auto& l : languages) {
        AppLocale::setLanguage(l.language);
        SCOPED_TRACE(l.bye.toStdString());
        const BracketGeometry drawings[] = {singleBracket(played.eight), mirroredBracket(played.eight),
                                            doubleBracket(played.thirteen)};
        QStringList headers;
        QStringList rows;
        QStringList headings;
        for (const auto& geometry : drawings) {
            const auto runs = paintedTexts(geometry);
            for (const auto& card : geometry.cards) {
                SCOPED_TRACE(card.matchId);
                const QRectF box = card.rect;
                const QString header = joined(runsIn(runs, QRectF(box.topLeft(), QSizeF(box.width(), headerStrip))));
                EXPECT_TRUE(header.startsWith(trq(card.label))) << header.toStdString();
                EXPECT_TRUE(header.contains(QString::fromStdString(card.loserReference))) << header.toStdString();
                EXPECT_TRUE(header.contains(QString::fromStdString(card.stationName))) << header.toStdString();
                headers << header;
                const double rowHeight = (box.height() - headerStrip) / 2;
                for (std::size_t slot = 0; slot < 2; ++slot) {
                    const CardRow& row = card.rows[slot];
                    const auto inRow =
                        runsIn(runs, QRectF(box.left(), box.top() + headerStrip + static_cast<double>(slot) * rowHeight,
                                            box.width(), rowHeight));
                    const QString awaited = QString::fromStdString(row.awaitedPairing);
                    const QString expected = !row.name.empty()   ? QString::fromStdString(row.name)
                                             : row.bye           ? l.bye
                                             : awaited.isEmpty() ? QString()
                                                                 : (row.fromLoser ? l.loserOf : l.winnerOf) + awaited;
                    const QString text = joined(inRow);
                    if (!expected.isEmpty()) {
                        // The name's run, cut with an ellipsis where the row is too narrow.
                        ASSERT_FALSE(inRow.empty());
                        const QString shown = inRow.front().text;
                        EXPECT_TRUE(shown == expected ||
                                    (shown.endsWith(QChar(0x2026)) && expected.startsWith(shown.chopped(1))))
                            << text.toStdString();
                    }
                    if (row.score) {
                        // The score stands apart at the right end of the row.
                        EXPECT_EQ(inRow.back().text, QString::number(*row.score)) << text.toStdString();
                        EXPECT_GT(inRow.back().baseline.x(), box.right() - 34);
                    }
                    rows << text;
                }
            }
            for (const auto& heading : geometry.texts) {
                auto inHeading = runsIn(runs, heading.rect);
                // The mirrored drawing's trophy, an icon font's glyph, may stand in the final's heading.
                std::erase_if(inHeading, [&](const TextRun& run) {
                    return geometry.trophy && geometry.trophy->adjusted(-1, -1, 1, 1).contains(run.baseline);
                });
                const QString text = joined(inHeading);
                EXPECT_EQ(text.toStdString(), trq(heading.text).toStdString());
                headings << text;
            }
        }
        EXPECT_TRUE(headers.contains(l.firstRound) || !headers.filter(l.firstRound + "  ").isEmpty())
            << headers.join(" | ").toStdString();
        EXPECT_FALSE(rows.filter(l.bye).isEmpty());
        EXPECT_FALSE(rows.filter(l.winnerOf).isEmpty()) << rows.join(" | ").toStdString();
        EXPECT_FALSE(rows.filter(l.loserOf).isEmpty()) << rows.join(" | ").toStdString();
        EXPECT_TRUE(headings.contains(l.heading)) << headings.join(" | ").toStdString();
    }
    AppLocale::setLanguage(AppLanguage::czech);
}
