/*
 * Builds either two score fields or a grid of set rows, depending on the scoring rule, and turns
 * what is typed into a ResultChoice. confirm reads the fields in the same mode, has
 * TournamentEngine check them and stops at the first error, leaving the fields untouched; only a
 * valid entry reaches choice_ and accept. chooseForfeit bypasses the fields and fills choice_ with
 * the absent side. Errors go through showError, which keeps the template for later language
 * switches and enlarges the dialog if needed.
 */
#include "ui/result/result_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "engine/tournament_engine.h"
#include "ui/app/language_bridge.h"
#include "ui/app/placeholders.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/field.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int scoreFieldWidth = 150;
constexpr int setFieldWidth = 110;
constexpr int bodyMinimumWidth = 420;

QString participantName(const Tournament& tournament, const OptString& id) {
    const Participant* participant = tournament.participant(id);
    return participant ? qs(participant->name) : QString();
}

// Any text may be typed; the numeric hint only asks for a digit keyboard.
Field* scoreField(std::string label, int width) {
    Field* f = field(std::move(label));
    f->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    f->input()->setMinimumWidth(width);
    return f;
}

QLabel* colon(int pixelSize) {
    auto* label = new QLabel(QStringLiteral(":"));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

// The text of a score field read as a whole number of the score type;
// surrounding white space is ignored. None for anything else, including a
// number too large for the type, which must never turn into another number.
std::optional<std::int64_t> wholeNumber(const QString& text) {
    std::string digits = ss(text.trimmed());
    const bool plus = !digits.empty() && digits.front() == '+';
    if (plus) digits.erase(0, 1);
    // from_chars does not accept a leading plus, hence its removal above. A digit has to follow
    // it, otherwise +-5 would pass as -5. Without a plus, -5 is read as a number and left for the
    // engine to judge.
    if (digits.empty() || (plus && (digits.front() < '0' || digits.front() > '9'))) return std::nullopt;
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [next, error] = std::from_chars(digits.data(), end, value);
    // 3.5 and 5x stop before the end, and 9223372036854775808 is reported as out of range: all of
    // them give none.
    if (error != std::errc() || next != end) return std::nullopt;
    return value;
}

}  // namespace

ResultDialog::ResultDialog(const TournamentMatch& match, const Tournament& tournament, QWidget* parent)
    : Dialog(parent, "Zadat výsledek"),
      rule_(TournamentEngine::effectiveScoringRule(tournament, match)),
      allowDraw_(TournamentEngine::allowDraw(tournament, match)),
      nameA_(participantName(tournament, match.participantAId)),
      nameB_(participantName(tournament, match.participantBId)),
      error_(new QLabel) {
    setObjectName(QStringLiteral("resultDialog"));
    body()->setSpacing(8);

    // Names are data: a plain label, never through the translation.
    auto* names = new QLabel(nameA_ + QStringLiteral(" vs. ") + nameB_);
    names->setObjectName(QStringLiteral("names"));
    // A QLabel guesses the format by default, so a name with tags in it would be rendered instead
    // of shown as typed.
    names->setTextFormat(Qt::PlainText);
    names->setWordWrap(true);
    QFont bold = names->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    names->setFont(bold);
    names->setMinimumWidth(bodyMinimumWidth);
    body()->addWidget(names);

    // Only one kind of field comes to exist: in sets mode scoreA_ and scoreB_ stay null, otherwise
    // setA_ and setB_ stay empty. confirm has to branch on the same condition.
    if (rule_.detailMode == ScoreDetailMode::sets)
        buildSetRows();
    else
        buildScoreFields();

    error_->setObjectName(QStringLiteral("error"));
    error_->setProperty("error", true);
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->hide();
    body()->addWidget(error_);
    body()->addStretch(1);
    onLanguageChange(error_, [this] {
        if (errorTemplate_.empty()) return;
        QString text = trq(errorTemplate_);
        if (errorSetNumber_) text.replace(QStringLiteral("{n}"), QString::number(*errorSetNumber_));
        error_->setText(text);
    });

    forfeit_ = addAction("Kontumace");
    forfeit_->setObjectName(QStringLiteral("forfeit"));
    forfeit_->setIcon(icons::icon(icons::gavel, theme::primary));
    auto* cancel = addAction("Zrušit");
    cancel->setObjectName(QStringLiteral("cancel"));
    confirm_ = addAction("Potvrdit a uložit", true);
    confirm_->setObjectName(QStringLiteral("confirm"));
    connect(forfeit_, &QPushButton::clicked, this, &ResultDialog::chooseForfeit);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &ResultDialog::confirm);
}

void ResultDialog::buildScoreFields() {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    scoreA_ = scoreField("Skóre A", scoreFieldWidth);
    scoreA_->setObjectName(QStringLiteral("scoreA"));
    scoreB_ = scoreField("Skóre B", scoreFieldWidth);
    scoreB_->setObjectName(QStringLiteral("scoreB"));
    row->addWidget(scoreA_, 1);
    auto* separator = colon(30);
    separator->setContentsMargins(0, 0, 0, 10);
    row->addWidget(separator);
    row->addWidget(scoreB_, 1);
    body()->addLayout(row);
}

void ResultDialog::buildSetRows() {
    auto* instruction = paragraph("Zadejte jednotlivé " + rule_.unitLabel + ". Prázdné řádky se ignorují.");
    instruction->setObjectName(QStringLiteral("instruction"));
    body()->addWidget(instruction);

    // A value of 3 gives 5 rows and 1 gives 1; 0 would give -1 and is raised to one row.
    const std::int64_t rows = std::max<std::int64_t>(2 * rule_.value - 1, 1);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(0);
    // The players head their columns; each field is read as its set and player.
    for (const auto& [column, name] : {std::pair{1, nameA_}, std::pair{3, nameB_}}) {
        auto* heading = new QLabel(name);
        heading->setTextFormat(Qt::PlainText);
        heading->setProperty("role", "secondary");
        heading->setMinimumWidth(0);
        // Ignored makes the column disregard the length of the name, so a long one is cut off
        // rather than widening the dialog.
        heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(heading, 0, column);
    }
    for (std::int64_t n = 1; n <= rows; ++n) {
        // Grid row 0 holds the names, so set n sits in row n.
        const int row = static_cast<int>(n);
        auto* caption = new TrLabel(std::to_string(n) + ". set");
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Field* a = scoreField({}, setFieldWidth);
        Field* b = scoreField({}, setFieldWidth);
        for (const auto& [f, name] : {std::pair{a, nameA_}, std::pair{b, nameB_}}) {
            QWidget* input = f->input();
            // These fields are made with an empty label, so a screen reader depends on this name,
            // which is composed again after a language switch.
            onLanguageChange(input, [input, n, name = name] {
                input->setAccessibleName(filled("Set {n} – {name}", {{QStringLiteral("{n}"), QString::number(n)},
                                                                     {QStringLiteral("{name}"), name}}));
            });
        }
        a->setObjectName(QStringLiteral("set%1A").arg(n));
        b->setObjectName(QStringLiteral("set%1B").arg(n));
        auto* separator = colon(20);
        separator->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(separator, row, 2);
        grid->addWidget(b, row, 3);
        // Index i holds set i + 1. confirm relies on this for the number in its message, and on
        // both vectors having the same length.
        setA_.push_back(a);
        setB_.push_back(b);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    body()->addLayout(grid);
}

// isHidden tells whether the label itself was hidden. isVisible would also be false while the
// dialog is not on screen, and an existing error would then read as empty.
QString ResultDialog::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

void ResultDialog::showError(std::string czechTemplate, std::optional<std::int64_t> setNumber) {
    // Both parts are kept because the language handler of error_ composes the text again from
    // them.
    errorTemplate_ = std::move(czechTemplate);
    errorSetNumber_ = setNumber;
    QString text = trq(errorTemplate_);
    if (setNumber) text.replace(QStringLiteral("{n}"), QString::number(*setNumber));
    error_->setText(text);
    error_->show();
    growToFit();
}

void ResultDialog::growToFit() {
    // A message that appears while the dialog is open gets room, as far as the
    // screen allows; beyond that the body scrolls.
    if (!isVisible()) return;
    // The scroll area and the layout may still hold the size from before the message, so both are
    // refreshed before sizeHint is asked.
    if (auto* area = findChild<QScrollArea*>()) area->updateGeometry();
    layout()->activate();
    // Grows the dialog up to its maximum size but does not shrink one that the user has enlarged.
    const QSize wanted = size().expandedTo(sizeHint()).boundedTo(maximumSize());
    if (wanted == size()) return;
    resize(wanted);
    // A frame ending at 1100 on a screen usable down to 1040 moves up by 60; its left edge stays.
    const int overflow = frameGeometry().bottom() - screen()->availableGeometry().bottom();
    if (overflow > 0) move(x(), y() - overflow);
}

void ResultDialog::confirm() {
    std::optional<std::int64_t> a;
    std::optional<std::int64_t> b;
    std::vector<SetScore> sets;
    if (rule_.detailMode == ScoreDetailMode::sets) {
        for (std::size_t i = 0; i < setA_.size(); ++i) {
            const QString textA = setA_[i]->text().trimmed();
            const QString textB = setB_[i]->text().trimmed();
            // A row counts as unused only when both fields are blank; a half-filled one is an
            // error. Blank rows leave no gap in `sets`, while the message goes by the row: with
            // row 2 blank, a bad value in row 3 still names set 3.
            if (textA.isEmpty() && textB.isEmpty()) continue;
            const auto valueA = wholeNumber(textA);
            const auto valueB = wholeNumber(textB);
            if (!valueA || !valueB)
                return showError("U setu {n} zadejte obě hodnoty.", static_cast<std::int64_t>(i) + 1);
            sets.push_back({*valueA, *valueB});
        }
        try {
            TournamentEngine::validateSetScores(rule_, sets);
        } catch (const EngineError& failure) {
            return showError(failure.value().czech);
        }
        // The match score is the number of sets won: 6:4, 3:6 and 7:5 give 2:1. A level set would
        // count for neither side.
        a = std::count_if(sets.begin(), sets.end(), [](const SetScore& set) { return set.a > set.b; });
        b = std::count_if(sets.begin(), sets.end(), [](const SetScore& set) { return set.b > set.a; });
    } else {
        a = wholeNumber(scoreA_->text());
        b = wholeNumber(scoreB_->text());
    }
    // Concerns the two plain score fields; in sets mode both counts have a value by now.
    if (!a || !b) return showError("Zadejte obě číselné hodnoty.");
    try {
        TournamentEngine::validateResult(rule_, *a, *b, allowDraw_);
    } catch (const EngineError& failure) {
        return showError(failure.value().czech);
    }
    // Filled before accept, so that code run by accepting already finds the choice. Without set
    // detail `sets` is still empty here.
    choice_ = EnteredResult{*a, *b, std::move(sets)};
    accept();
}

void ResultDialog::chooseForfeit() {
    // The position in the list is the side: nameA_ must stay first for 0 to mean A.
    chooseOne(this, "Kdo nenastoupil?", {nameA_, nameB_}, [this](int side) {
        choice_ = ForfeitChoice{side};
        accept();
    });
}

}  // namespace arvelo
