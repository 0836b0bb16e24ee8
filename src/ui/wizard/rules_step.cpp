/*
 * Builds the form of tournament rules and keeps it in step with the wizard's state. The
 * constructor creates the controls once, top to bottom, and gives the choices and switches a small
 * edit that is handed to the change routine instead of being applied here. In the other direction,
 * refresh copies the state into the controls, decides which of them are visible and composes the
 * captions that depend on other settings. The name and the seed stay outside this loop: they leave
 * through signals and are written back only by showTypedValues. Setting a switch from the state
 * must stay silent, or showing a value would count as an edit.
 */
#include "ui/wizard/rules_step.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/stations.h"
#include "engine/swiss.h"
#include "i18n/localization.h"
#include "i18n/plural.h"
#include "ui/app/text.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/field.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

// The enum travels through the drop-down as its number; the edit casts it back and refresh casts
// the state's value the same way, so both ends must use the same enum.
template <typename E>
Choice option(const char* czech, E value) {
    return {czech, static_cast<std::int64_t>(value)};
}

// The value of each choice is its position in the list, so the third text gets 2. The edit uses it
// to index the same list, and refresh finds it again with indexOf.
std::vector<Choice> textChoices(const std::vector<std::string>& texts) {
    std::vector<Choice> choices;
    for (std::size_t i = 0; i < texts.size(); ++i) choices.push_back({texts[i], static_cast<std::int64_t>(i)});
    return choices;
}

// The suffix is only in the shown text: with " min", the number 5 is listed as "5 min" but its
// value stays 5.
template <std::size_t N>
std::vector<Choice> listedNumbers(const std::array<std::int64_t, N>& numbers, const std::string& suffix = {}) {
    std::vector<Choice> choices;
    for (std::int64_t n : numbers) choices.push_back({std::to_string(n) + suffix, n});
    return choices;
}

// Reverse of textChoices: the first match gives its position, and a text that is not listed gives
// -1, which no choice built from a list position has.
std::int64_t indexOf(const std::vector<std::string>& texts, const std::string& text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : found - texts.begin();
}

// Shows the state's value; only the organiser's own switching changes the state.
void showChecked(SwitchRow* row, bool on) {
    // QAbstractButton emits toggled for setChecked as well as for a click. Without the blocker a
    // refresh would run the switch's edit and call the change routine in the middle of showing the
    // state.
    const QSignalBlocker quiet(row->toggle());
    row->toggle()->setChecked(on);
}

// Hides the caption together with the box by hiding their common parent. The box must already sit
// in its Labelled; otherwise a whole larger container would disappear.
void showControl(ChoiceBox* box, bool visible) { box->parentWidget()->setVisible(visible); }

// The cast is unchecked, so this may be called only for a box whose direct parent is a Labelled,
// as labelledChoice arranges.
TrLabel* captionOf(ChoiceBox* box) { return static_cast<Labelled*>(box->parentWidget())->caption(); }

std::vector<Choice> scoringModes() {
    return {option("Bez omezení – remíza jen v tabulce", ScoringMode::unrestricted),
            option("Do cílového skóre", ScoringMode::targetScore),
            option("Na počet výher (sety / legy)", ScoringMode::firstToWins),
            option("Pevný celkový počet her", ScoringMode::fixedTotal)};
}

}  // namespace

// Nothing here reads the state, so values, visibility and several captions are right only after
// the first refresh, and the name and seed only after showTypedValues. The order of the calls is
// the order on the screen, because each helper appends to column_.
RulesStep::RulesStep(ChangeRoutine change, QWidget* parent) : QWidget(parent), change_(std::move(change)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);

    column_->addWidget(heading("Základní údaje", 17));
    name_ = field("Název turnaje *", tournamentNameRule);
    name_->setObjectName(QStringLiteral("name"));
    nameForReaders(name_->input(), "Název turnaje *");
    connect(name_, &Field::textChanged, this, &RulesStep::nameEdited);
    column_->addWidget(name_);

    // The value is a position in wizardChoices::sports, the same list the texts come from, which
    // keeps the index within range.
    sport_ = labelledChoice("Sport", "sport", textChoices(wizardChoices::sports), [](WizardState& w, std::int64_t v) {
        chooseSport(w.settings, wizardChoices::sports[static_cast<std::size_t>(v)]);
    });
    type_ = labelledChoice("Typ účastníků", "type",
                           {option("Jednotlivci", ParticipantType::individual),
                            option("Dvojice", ParticipantType::pair), option("Týmy", ParticipantType::team)},
                           [](WizardState& w, std::int64_t v) { w.setType(static_cast<ParticipantType>(v)); });
    system_ = labelledChoice("Turnajový systém", "system",
                             {option("Jedna porážka – vyřazení", TournamentSystem::singleElimination),
                              option("Dvě porážky – pavouk A + B", TournamentSystem::doubleElimination),
                              option("Každý s každým – tabulka (max. 15)", TournamentSystem::roundRobin),
                              option("Švýcarský systém", TournamentSystem::swiss),
                              option("Skupiny + play-off", TournamentSystem::groupsPlayoff)},
                             [](WizardState& w, std::int64_t v) { w.setSystem(static_cast<TournamentSystem>(v)); });
    // A yes/no setting shown as two choices: 0 stands for false and 1 for true, and refresh maps
    // the bool back to the same numbers.
    drawMethod_ =
        labelledChoice("Způsob losování pavouka", "drawMethod",
                       {{"Klasický pavouk – los platí do konce", 0}, {"UK Open – nový náhodný los každého kola", 1}},
                       [](WizardState& w, std::int64_t v) { chooseRandomDrawEachRound(w.settings, v == 1); });
    // Added to the column on its own, not inside the Labelled of the drop-down, so refresh has to
    // show and hide it separately.
    drawNote_ = helpLine(
        "Další kolo vznikne až po dohrání celého aktuálního kola. Všichni postupující se znovu náhodně "
        "rozlosují; při lichém počtu získá jeden náhodný účastník volný los.");
    column_->addWidget(drawNote_);
    layout_ = labelledChoice(
        "Grafická podoba pavouka", "bracketLayout",
        {option("Postup zleva doprava", BracketLayout::leftToRight),
         option("Zrcadlově do středu", BracketLayout::mirrored)},
        [](WizardState& w, std::int64_t v) { w.settings.bracketLayout = static_cast<BracketLayout>(v); });

    // Two boxes side by side in one container, so a single setVisible on groups_ covers both. They
    // are made with choice, since labelledChoice would put each on its own row of the column.
    groups_ = new QWidget;
    auto* groupsRow = new QHBoxLayout(groups_);
    groupsRow->setContentsMargins(0, 0, 0, 0);
    groupsRow->setSpacing(12);
    groupCount_ = choice("groupCount", listedNumbers(wizardChoices::groupCounts),
                         [](WizardState& w, std::int64_t v) { w.settings.groupCount = v; });
    advance_ = choice("advancePerGroup", listedNumbers(wizardChoices::advancing),
                      [](WizardState& w, std::int64_t v) { w.settings.advancePerGroup = v; });
    groupsRow->addWidget(new Labelled("Počet skupin", groupCount_), 1);
    groupsRow->addWidget(new Labelled("Postupují z každé skupiny", advance_), 1);
    column_->addWidget(groups_);
    // Belongs to the group settings but lies outside groups_, so refresh hides it by the same
    // condition in a separate call.
    seeding_ =
        labelledChoice("Nasazení postupujících do play-off", "playoffSeeding",
                       {{"Automaticky podle pořadí ve skupinách", 0}, {"Ručně pořadatelem po dohrání skupin", 1}},
                       [](WizardState& w, std::int64_t v) { w.settings.manualPlayoffSeeding = v == 1; });

    grandFinal_ = labelledChoice(
        "Finále vítěze A proti vítězi B", "grandFinalMode",
        {option("Reset: vítěz B musí vyhrát dvakrát", GrandFinalMode::resetIfLoserWins),
         option("Jediné finále s vlastním limitem", GrandFinalMode::singleMatchCustom)},
        [](WizardState& w, std::int64_t v) { w.settings.grandFinalMode = static_cast<GrandFinalMode>(v); });
    // Offers three of the scoring modes; unrestricted is left out, so a single final is always
    // given a limit to play to when chosen here.
    finalRule_ = labelledChoice(
        "Pravidlo jediného finále", "grandFinalRule",
        {option("Do cílového skóre", ScoringMode::targetScore), option("Na počet výher", ScoringMode::firstToWins),
         option("Pevný počet her", ScoringMode::fixedTotal)},
        [](WizardState& w, std::int64_t v) { w.settings.grandFinalScoringMode = static_cast<ScoringMode>(v); });
    finalLimit_ = labelledChoice("Limit finále", "grandFinalLimit", numberChoices(1, wizardChoices::maxScoringValue),
                                 [](WizardState& w, std::int64_t v) { w.settings.grandFinalValue = v; });
    // The caption is only a placeholder: refresh extends it with the sport's word for its venues.
    stations_ = labelledChoice("Počet", "stations", numberChoices(1, wizardChoices::maxStations),
                               [](WizardState& w, std::int64_t v) { w.settings.stations = v; });

    column_->addSpacing(8);
    column_->addWidget(heading("Pravidlo výsledku", 17));
    scoringMode_ = labelledChoice(
        "Způsob ukončení zápasu", "scoringMode", scoringModes(),
        [](WizardState& w, std::int64_t v) { chooseScoringMode(w.settings, static_cast<ScoringMode>(v)); });
    scoringValue_ =
        labelledChoice("Cílové skóre vítěze", "scoringValue", numberChoices(1, wizardChoices::maxScoringValue),
                       [](WizardState& w, std::int64_t v) { w.settings.scoringValue = v; });
    // The numbers index wizardChoices::croquetDisciplines, so the three texts must keep the order
    // of that list. Choosing the second text gives 1 and stores the list's second entry;
    // reordering only one side would store the wrong discipline.
    croquet_ = labelledChoice("Disciplína kroketu", "croquetDiscipline",
                              {{"Golf kroket – do zvoleného počtu bodů", 0},
                               {"Asociační kroket – vlastní skóre", 1},
                               {"Zahradní kroket – vlastní skóre", 2}},
                              [](WizardState& w, std::int64_t v) {
                                  chooseCroquetDiscipline(
                                      w.settings, wizardChoices::croquetDisciplines[static_cast<std::size_t>(v)]);
                              });
    atBoard_ = switchRow("scoredAtBoard", "Zapisovat legy u terče (X01)",
                         "Zapíše se každá návštěva a šipkové statistiky se spočítají samy.",
                         [](WizardState& w, bool on) { w.settings.scoredAtBoard = on; });
    x01Start_ = labelledChoice("Počáteční skóre legu", "x01StartScore", listedNumbers(wizardChoices::x01StartScores),
                               [](WizardState& w, std::int64_t v) { w.settings.x01StartScore = v; });
    x01Out_ =
        labelledChoice("Zavření legu", "x01OutRule",
                       {option("Na double (double out)", X01OutRule::doubleOut),
                        option("Libovolnou šipkou (straight out)", X01OutRule::straightOut)},
                       [](WizardState& w, std::int64_t v) { w.settings.x01OutRule = static_cast<X01OutRule>(v); });
    x01In_ = labelledChoice("Začátek legu", "x01InRule",
                            {option("Libovolnou šipkou (straight in)", X01InRule::straightIn),
                             option("Na double (double in)", X01InRule::doubleIn)},
                            [](WizardState& w, std::int64_t v) { w.settings.x01InRule = static_cast<X01InRule>(v); });
    sets_ = switchRow("setsSwitch", "Zapisovat a kontrolovat jednotlivé sety",
                      "Po vypnutí se zadává pouze konečný počet vyhraných setů.",
                      [](WizardState& w, bool on) { chooseSets(w.settings, on); });

    // The whole block is one widget that refresh shows or hides at once. Its contents go into the
    // inner layout, which is why the helpers that append to column_ are not used below.
    setDetails_ = new QWidget;
    auto* details = new QVBoxLayout(setDetails_);
    details->setContentsMargins(0, 8, 0, 0);
    details->setSpacing(4);
    // Left empty because the text contains the unit label from the settings; refresh fills it in.
    setHeading_ = heading({}, 15);
    details->addWidget(setHeading_);
    details->addWidget(
        helpLine("Program při zadávání výsledku zkontroluje skóre každého setu. Hodnoty lze před turnajem "
                 "upravit."));
    auto* targets = new QHBoxLayout;
    targets->setSpacing(12);
    setTarget_ = choice("setTarget", numberChoices(1, wizardChoices::maxSetScore),
                        [](WizardState& w, std::int64_t v) { w.settings.setTarget = v; });
    decidingSetTarget_ = choice("decidingSetTarget", numberChoices(1, wizardChoices::maxSetScore),
                                [](WizardState& w, std::int64_t v) { w.settings.decidingSetTarget = v; });
    // The cap has one extra choice in front: 0 means no maximum. The numbers from 1 follow, so a
    // stored 0 selects "Bez maxima" and not a score.
    std::vector<Choice> caps = {{"Bez maxima", 0}};
    for (const Choice& c : numberChoices(1, wizardChoices::maxSetScore)) caps.push_back(c);
    setScoreCap_ = choice("setScoreCap", caps, [](WizardState& w, std::int64_t v) { w.settings.setScoreCap = v; });
    targets->addWidget(new Labelled("Běžný set do", setTarget_), 1);
    targets->addWidget(new Labelled("Rozhodující set do", decidingSetTarget_), 1);
    targets->addWidget(new Labelled("Nejvyšší možné skóre", setScoreCap_), 1);
    details->addLayout(targets);
    // Built by hand because switchRow would append the row to the main column instead of to this
    // block. The name and the connection therefore repeat what switchRow does.
    winByTwo_ = new SwitchRow("Výhra rozdílem 2", {});
    // There is no explanatory text for this switch, so its empty second line is taken out of the
    // layout.
    winByTwo_->line()->hide();
    winByTwo_->toggle()->setObjectName(QStringLiteral("winByTwo"));
    connect(winByTwo_->toggle(), &QAbstractButton::toggled, this,
            [this](bool on) { change_([on](WizardState& w) { w.settings.winByTwo = on; }); });
    details->addWidget(winByTwo_);
    column_->addWidget(setDetails_);

    // One container again, so the heading, the volleyball switch and the three point boxes vanish
    // together. The volleyball switch also has a condition of its own in refresh.
    tablePoints_ = new QWidget;
    auto* points = new QVBoxLayout(tablePoints_);
    points->setContentsMargins(0, 8, 0, 0);
    points->setSpacing(4);
    points->addWidget(heading("Vlastní bodování tabulky", 15));
    volleyball_ = new SwitchRow("Volejbalové body podle výsledku setů", "3:0 nebo 3:1 = 3/0 bodů, 3:2 = 2/1 bod.");
    volleyball_->toggle()->setObjectName(QStringLiteral("volleyballPoints"));
    connect(volleyball_->toggle(), &QAbstractButton::toggled, this,
            [this](bool on) { change_([on](WizardState& w) { w.settings.volleyballTablePoints = on; }); });
    points->addWidget(volleyball_);
    auto* pointRow = new QHBoxLayout;
    pointRow->setSpacing(12);
    // Points start at 0, unlike the targets and limits above, which start at 1: a loss worth
    // nothing is an ordinary rule.
    winPoints_ = choice("winPoints", numberChoices(0, wizardChoices::maxTablePoints),
                        [](WizardState& w, std::int64_t v) { w.settings.winPoints = v; });
    drawPoints_ = choice("drawPoints", numberChoices(0, wizardChoices::maxTablePoints),
                         [](WizardState& w, std::int64_t v) { w.settings.drawPoints = v; });
    lossPoints_ = choice("lossPoints", numberChoices(0, wizardChoices::maxTablePoints),
                         [](WizardState& w, std::int64_t v) { w.settings.lossPoints = v; });
    pointRow->addWidget(new Labelled("Výhra – body", winPoints_), 1);
    pointRow->addWidget(new Labelled("Remíza – body", drawPoints_), 1);
    pointRow->addWidget(new Labelled("Prohra – body", lossPoints_), 1);
    points->addLayout(pointRow);
    column_->addWidget(tablePoints_);

    swissRounds_ =
        labelledChoice("Počet kol švýcarského systému", "swissRounds", numberChoices(1, wizardChoices::maxSwissRounds),
                       [](WizardState& w, std::int64_t v) { chooseSwissRounds(w.settings, v); });
    // Has no text yet, because the label contains the recommended number of rounds, which refresh
    // works out from the state.
    recommendation_ = new QPushButton;
    recommendation_->setObjectName(QStringLiteral("useRecommendation"));
    recommendation_->setCursor(Qt::PointingHandCursor);
    connect(recommendation_, &QPushButton::clicked, this,
            [this] { change_([](WizardState& w) { w.useSwissRecommendation(); }); });
    column_->addWidget(recommendation_, 0, Qt::AlignLeft);

    // The seed is passed on as a signal and not through the change routine, as is the name: typing
    // must not trigger a redraw of the form.
    seed_ = new SeedField("Číslo losování (seed)", [this](std::int64_t seed) { emit seedEdited(seed); });
    seed_->field()->setObjectName(QStringLiteral("seed"));
    column_->addWidget(seed_);
    column_->addWidget(helpLine("Stejný seznam a stejné číslo vytvoří stejné rozlosování."));

    entryFee_ = switchRow("entryFee", "Turnaj se startovným", "Nezaplaceného účastníka nepůjde nasadit do zápasu.",
                          [](WizardState& w, bool on) { w.setEntryFee(on); });
    waiting_ = switchRow("waitingPeriod", "Čekací doba na příchod k zápasu",
                         "U nasazeného zápasu lze spustit odpočet. Po vypršení rozhoduje o případné kontumaci "
                         "pořadatel.",
                         [](WizardState& w, bool on) { w.settings.hasWaitingPeriod = on; });
    waitingMinutes_ =
        labelledChoice("Délka čekací doby", "waitingMinutes", listedNumbers(wizardChoices::waitingMinutes, " min"),
                       [](WizardState& w, std::int64_t v) { w.settings.waitingPeriodMinutes = v; });
    // The help line goes inside the Labelled, under the box, so that hiding the control hides the
    // help too. The unchecked cast relies on Labelled using a QVBoxLayout.
    static_cast<QVBoxLayout*>(waitingMinutes_->parentWidget()->layout())
        ->addWidget(helpLine("Odpočet se spouští jednotlivě u každého nasazeného zápasu."));
    // The second line starts empty; refresh writes it, because it says either what the award does
    // or why it is unavailable.
    bestWoman_ = switchRow("bestWoman", "Vyhodnotit nejlepší ženu", {},
                           [](WizardState& w, bool on) { w.settings.bestWomanAward = on; });

    column_->addSpacing(12);
    auto* next = textButton("Pokračovat na startovní listinu", ButtonKind::filled);
    next->setObjectName(QStringLiteral("continue"));
    connect(next, &QPushButton::clicked, this, &RulesStep::continueRequested);
    column_->addWidget(next);
}

// Makes a box without placing it: the caller must put it into a Labelled and a layout. The object
// name identifies the widget and is not shown.
ChoiceBox* RulesStep::choice(const char* objectName, std::vector<Choice> choices,
                             std::function<void(WizardState&, std::int64_t)> apply) {
    auto* box = new ChoiceBox(std::move(choices));
    box->setObjectName(QString::fromLatin1(objectName));
    // The handler owns the edit, and each choice wraps a copy of it with the chosen value into a
    // function of the state alone. The change routine thus gets a self-contained edit that refers
    // to neither the box nor this handler.
    connect(box, &ChoiceBox::chosen, this, [this, apply = std::move(apply)](std::int64_t value) {
        change_([apply, value](WizardState& w) { apply(w, value); });
    });
    return box;
}

// Wraps the box from choice in a Labelled, which becomes its parent; showControl and captionOf
// depend on exactly this nesting.
ChoiceBox* RulesStep::labelledChoice(std::string caption, const char* objectName, std::vector<Choice> choices,
                                     std::function<void(WizardState&, std::int64_t)> apply) {
    ChoiceBox* box = choice(objectName, std::move(choices), std::move(apply));
    column_->addWidget(new Labelled(std::move(caption), box));
    return box;
}

// Counterpart of labelledChoice for yes/no settings, appended to the column in the same way. It
// listens to toggled, which also fires for changes made in code, so the state must be shown
// through showChecked and not by a bare setChecked.
SwitchRow* RulesStep::switchRow(const char* objectName, std::string title, std::string line,
                                std::function<void(WizardState&, bool)> apply) {
    auto* row = new SwitchRow(std::move(title), std::move(line));
    row->toggle()->setObjectName(QString::fromLatin1(objectName));
    connect(row->toggle(), &QAbstractButton::toggled, this,
            [this, apply = std::move(apply)](bool on) { change_([apply, on](WizardState& w) { apply(w, on); }); });
    column_->addWidget(row);
    return row;
}

// Separate from refresh so that a redraw caused by another control does not rewrite the text being
// typed.
void RulesStep::showTypedValues(const WizardState& state) {
    // Blocks the signals of the Field itself, so its textChanged does not reach nameEdited and a
    // restored name is not reported as typed.
    const QSignalBlocker quiet(name_);
    name_->setText(qs(state.settings.name));
    seed_->setSeed(state.settings.seed);
}

// Sets values even for controls that are hidden, so a control that becomes visible already shows
// the stored setting. The drop-downs are set without a blocker, unlike the switches, so this
// relies on setValue not emitting chosen.
void RulesStep::refresh(const WizardState& state) {
    const WizardSettings& s = state.settings;
    sport_->setValue(indexOf(wizardChoices::sports, s.sport));
    type_->setValue(static_cast<std::int64_t>(s.type));
    system_->setValue(static_cast<std::int64_t>(s.system));

    showControl(drawMethod_, showsDrawMethod(s));
    drawMethod_->setValue(s.randomDrawEachRound ? 1 : 0);
    // Needs both conditions: the setting may still be true from a system that offers the draw
    // method while the current one does not.
    drawNote_->setVisible(showsDrawMethod(s) && s.randomDrawEachRound);
    showControl(layout_, showsBracketLayout(s));
    layout_->setValue(static_cast<std::int64_t>(s.bracketLayout));

    groups_->setVisible(showsGroups(s));
    showControl(seeding_, showsGroups(s));
    groupCount_->setValue(s.groupCount);
    advance_->setValue(s.advancePerGroup);
    seeding_->setValue(s.manualPlayoffSeeding ? 1 : 0);

    showControl(grandFinal_, showsGrandFinal(s));
    showControl(finalRule_, showsCustomFinal(s));
    showControl(finalLimit_, showsCustomFinal(s));
    grandFinal_->setValue(static_cast<std::int64_t>(s.grandFinalMode));
    finalRule_->setValue(static_cast<std::int64_t>(s.grandFinalScoringMode));
    finalLimit_->setValue(s.grandFinalValue);

    QString venues = qs(venuePlural(s.sport));
    // Only "Počet" is looked up as a translation here; the venue word depends on the sport and is
    // added in lower case. The caption must be set before the next line copies it for screen
    // readers.
    captionOf(stations_)->setText(trq("Počet") + QStringLiteral(": ") + venues.toLower());
    stations_->setAccessibleName(captionOf(stations_)->text());
    stations_->setValue(s.stations);

    scoringMode_->setValue(static_cast<std::int64_t>(s.scoringMode));
    showControl(scoringValue_, showsScoringValue(s));
    // One number serves three meanings, so its caption follows the scoring mode. Any mode other
    // than the two tested, unrestricted included, falls through to the target score caption.
    const char* valueCaption = s.scoringMode == ScoringMode::fixedTotal    ? "Celkový počet her"
                               : s.scoringMode == ScoringMode::firstToWins ? "Počet výher potřebných k vítězství"
                                                                           : "Cílové skóre vítěze";
    captionOf(scoringValue_)->setCzech(valueCaption);
    // The accessible name is a copy and does not follow the caption by itself, so it is renewed
    // after every change of the caption.
    scoringValue_->setAccessibleName(captionOf(scoringValue_)->text());
    scoringValue_->setValue(s.scoringValue);

    showControl(croquet_, showsCroquetDiscipline(s));
    croquet_->setValue(indexOf(wizardChoices::croquetDisciplines, s.croquetDiscipline));
    atBoard_->setVisible(showsX01Settings(s));
    showChecked(atBoard_, s.scoredAtBoard);
    // The switch itself needs only the first condition, so it stays reachable when off, while the
    // three leg settings need both. Turning it off hides them but leaves their stored values
    // alone.
    const bool x01 = showsX01Settings(s) && s.scoredAtBoard;
    showControl(x01Start_, x01);
    showControl(x01Out_, x01);
    showControl(x01In_, x01);
    x01Start_->setValue(s.x01StartScore);
    x01Out_->setValue(static_cast<std::int64_t>(s.x01OutRule));
    x01In_->setValue(static_cast<std::int64_t>(s.x01InRule));
    sets_->setVisible(showsSetsSwitch(s));
    // The state keeps a mode, not a bool: the switch is on for ScoreDetailMode::sets and off for
    // any other mode.
    showChecked(sets_, s.scoreDetailMode == ScoreDetailMode::sets);

    setDetails_->setVisible(showsSetDetails(s));
    setHeading_->setCzech("Podrobné výsledky – " + s.scoreUnitLabel);
    setTarget_->setValue(s.setTarget);
    decidingSetTarget_->setValue(s.decidingSetTarget);
    setScoreCap_->setValue(s.setScoreCap);
    showChecked(winByTwo_, s.winByTwo);

    tablePoints_->setVisible(showsTablePoints(s));
    volleyball_->setVisible(showsVolleyballPoints(s));
    showChecked(volleyball_, s.volleyballTablePoints);
    winPoints_->setValue(s.winPoints);
    drawPoints_->setValue(s.drawPoints);
    lossPoints_->setValue(s.lossPoints);

    showControl(swissRounds_, showsSwissRounds(s));
    recommendation_->setVisible(showsSwissRounds(s));
    swissRounds_->setValue(s.swissRounds);
    // Computed from the planned state on every refresh, so the label and the enabled state below
    // follow changes made elsewhere in the wizard.
    const std::int64_t recommended = TournamentEngine::recommendedSwissRounds(state.planned());
    // The three patterns are the Czech forms for one, for two to four and for the rest: 1 kolo, 3
    // kola, 5 kol. The prefix is chosen by hand because the sentence is put together from two
    // parts.
    recommendation_->setText(qs((AppLocale::isEnglish() ? "Use recommendation: " : "Použít doporučení: ") +
                                plural(recommended, "{n} kolo", "{n} kola", "{n} kol")));
    recommendation_->setAccessibleName(recommendation_->text());
    // The button stays visible but is disabled when swissRecommendationDiffers reports no
    // difference, as pressing it would then have nothing to change.
    recommendation_->setEnabled(swissRecommendationDiffers(s, state.planned()));

    showChecked(entryFee_, s.hasEntryFee);
    showChecked(waiting_, s.hasWaitingPeriod);
    showControl(waitingMinutes_, s.hasWaitingPeriod);
    waitingMinutes_->setValue(s.waitingPeriodMinutes);

    // When the award is unavailable the switch is shown off, yet the stored wish is not cleared,
    // because showChecked keeps the change routine out of it. With bestWomanAward true, a change
    // to teams shows the switch off, and a return to individuals shows it on again.
    const bool womanAvailable = bestWomanAvailable(s);
    bestWoman_->toggle()->setEnabled(womanAvailable);
    showChecked(bestWoman_, womanAvailable && s.bestWomanAward);
    bestWoman_->line()->setCzech(womanAvailable ? "Program vybere nejlépe umístěnou hráčku."
                                                : "Dostupné pouze pro turnaj jednotlivců.");
}

}  // namespace arvelo
