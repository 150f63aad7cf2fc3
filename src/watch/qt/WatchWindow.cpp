// SPDX-License-Identifier: MIT
// The window: a run's choices, the picture, the counters, the steps in
// words, the player's controls, and races.
#include "watch/qt/WatchWindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/ShownText.h"
#include "run/Arrangement.h"
#include "run/Pattern.h"
#include "sort/Catalogue.h"
#include "ui/widgets/Accessibility.h"
#include "watch/CommandLine.h"
#include "watch/Input.h"
#include "watch/Sound.h"
#include "watch/StepWords.h"
#include "watch/StepsCsv.h"
#include "watch/qt/BarsView.h"
#include "watch/qt/Handout.h"
#include "watch/qt/SoundOutput.h"
#include "watch/qt/WatchAccessibility.h"
#include "windowless/ToolData.h"

namespace pellmore::watch::qt {

namespace {

// Drives one or more players through a sorting run and shows each as a lane. A changed choice
// leads to newRun, which discards the lanes and builds a player, a view and a counters label per
// sort; tick and the step buttons move the players, and refresh then brings buttons, counters,
// words and title into line. Speech reads the texts refresh wrote, so it comes after it. The
// constructor starts no run: loadData does, once the file is read or has failed. Saving goes
// through saver_, with jobs that hold copies or a finished image, so a new run does not disturb
// them.
constexpr int kFrameMs = 15;               // a little above 60 frames a second
constexpr int kSpeedSteps = 100;           // slider steps per power of ten
constexpr int kSlowest = 0;                // 1 a second
constexpr int kFastest = 6 * kSpeedSteps;  // 1,000,000 a second
// Position 200 stands for 10 to the power of 200/100, so play starts at 100 units a second.
constexpr int kStartSpeed = 2 * kSpeedSteps;
constexpr double kLongestTick = 0.1;  // seconds; a longer pause is not made up for
constexpr int kScreenMargin = 40;     // pixels left free around the window at the start
constexpr int kStepsPanelChars = 40;  // the steps panel's width in average characters
constexpr int kLaneHeight = 260;      // the least height of a lane alone, and of each in a race
constexpr int kRaceLaneHeight = 220;
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.8;
constexpr double kLargestZoom = 3;
constexpr int kPlayingTellMs = 1000;  // while playing, a screen reader is told at most this often

// A race's paces, in the order the pace box offers them.
constexpr std::pair<Unit, const char*> kPaces[] = {
    {Unit::comparisons, "comparisons"},
    {Unit::writes, "writes"},
    {Unit::steps, "steps"},
};

// Units that kPaces does not list, such as the events of the every-access mode, fall through to
// "steps", so the speed label reads "steps a second" for them too.
const char* paceName(Unit unit) {
    for (const auto& [u, name] : kPaces)
        if (u == unit)
            return name;
    return "steps";
}

// "1 comparison", "2 comparisons": the unit's word for a count.
QString unitWord(Unit unit, uint64_t count) {
    QString word = QLatin1String(paceName(unit));
    // Singular by dropping the last letter, which works only while each name in kPaces ends in a
    // plain "s".
    if (count == 1)
        word.chop(1);
    return word;
}

// The highest number that fits the three digits numberedPath pads to, so the files of one run sort
// by name in the order of their pages.
constexpr int kMostPassPictures = 999;

// path with a page number before its suffix: pellmore-watch-007.png.
QString numberedPath(const QString& path, int number) {
    const QString suffix = QStringLiteral(".png");
    // Only a .png ending is taken off, in either case; another ending stays in the name. With
    // number 12, "run.PNG" gives "run-012.png" and "run.txt" gives "run.txt-012.png".
    const QString stem = path.endsWith(suffix, Qt::CaseInsensitive) ? path.chopped(suffix.size()) : path;
    return QStringLiteral("%1-%2%3").arg(stem).arg(number, 3, 10, QLatin1Char('0')).arg(suffix);
}

// The place at a race's finish: 1st, 2nd, 3rd, 4th, 5th.
QString placeText(int place) {
    static const char* const kEndings[] = {"th", "st", "nd", "rd"};
    // Places above 3 use entry 0, "th", which is right up to 20th. Callers pass only places from 1
    // up, as 0 means that there is no place to show.
    return QString::number(place) + QLatin1String(kEndings[place <= 3 ? place : 0]);
}

QString grouped(uint64_t n) { return QString::fromStdString(platform::groupedDigits(n)); }

QString sortName(int16_t sort) {
    const std::string_view name = sort::catalogueRow(sort).name;
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

QString countersText(const Player& p, int place) {
    const Counters& c = p.counters();
    QString text =
        QStringLiteral("Comparisons %1   Writes %2   Reads %3   Steps %4")
            .arg(grouped(c.compares), grouped(c.writes), grouped(c.reads), grouped(amountOf(c, Unit::steps)));
    // Outside a race the place is 0, and the text then says only that the lane finished.
    if (p.finished())
        text += place > 0 ? QStringLiteral("   \u2714 Finished %1").arg(placeText(place))
                          : QStringLiteral("   \u2714 Finished");
    return text;
}

// "3 comparisons, 2 writes, 5 reads, 5 steps": the counters as a screen
// reader says them.
QString countersWords(const Counters& c) {
    const auto part = [](uint64_t n, const char* one, const char* many) {
        return grouped(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    return part(c.compares, "comparison", "comparisons") + QStringLiteral(", ") + part(c.writes, "write", "writes") +
           QStringLiteral(", ") + part(c.reads, "read", "reads") + QStringLiteral(", ") +
           part(amountOf(c, Unit::steps), "step", "steps");
}

// A label for a control, its buddy: a screen reader reads the label's text
// as the control's name.
QLabel* labelFor(const QString& text, QWidget* control) {
    // Made without a parent; the layout it is added to gives it one. The buddy also lets the
    // letter after "&" in the text move the focus to the control.
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

}  // namespace

WatchWindow::WatchWindow(platform::Services& services, StartChoice choice) : services_(services) {
    ui::setAccessibleRole(this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Pellmore Watch"));
    buildControls();
    {
        // The run starts once the data is loaded.
        const QSignalBlocker quietSort(sortBox_), quietOrder(orderBox_), quietCount(countBox_);
        sortBox_->setCurrentIndex(choice.sort);
        orderBox_->setCurrentIndex(choice.order);
        countBox_->setValue(choice.count);
        // Element 0 of a value list is not used, the values start at 1. A list of one element is
        // therefore empty, and the texts below skip the first.
        if (choice.ownValues.size() > 1) {
            QStringList texts;
            for (size_t i = 1; i < choice.ownValues.size(); ++i)
                texts << QString::number(choice.ownValues[i]);
            valuesEdit_->setText(texts.join(QLatin1Char(' ')));
            ownValues_ = std::move(choice.ownValues);
            // Comes after choice.order has been set, so values given at the start win over the
            // arrangement.
            orderBox_->setCurrentIndex(kOwnValuesOrder);
        }
    }
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &WatchWindow::tick);
    tellTimer_.setSingleShot(true);
    tellTimer_.setInterval(kPlayingTellMs);
    // Closes the pause between two spoken steps. A step that came in meanwhile is told now and
    // opens a new pause; with none waiting the timer stays off, so the next step is told at once.
    // The check on timer_ drops a step left over from a run that has since stopped.
    connect(&tellTimer_, &QTimer::timeout, this, [this] {
        if (std::exchange(tellPending_, false) && timer_.isActive()) {
            announcement_->announceNow(stepSpeech());
            tellTimer_.start();
        }
    });
    fitToScreen();
    // There are no lanes yet, so this disables the play and save buttons until newRun has built
    // some.
    refresh();
}

// The saver goes with the window and waits for no save.
WatchWindow::~WatchWindow() = default;

void WatchWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildChoices());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildPicture(), 1);
    middle->addWidget(buildStepsPanel());
    layout->addLayout(middle, 1);
    status_ = new QLabel;
    status_->setWordWrap(true);
    layout->addWidget(status_);
    announcement_ = new ui::Announcement(this);
    // Connecting follows building, so the start values set while building set off no run. refresh
    // and newRun use all of these widgets, so each must exist before a signal can reach them.
    nameControls();
    connectControls();
    addShortcuts();
    // The parts that take focus but draw no focus frame of their own.
    setStyleSheet(
        QStringLiteral("QLabel#counters, QLabel#currentStep { border: 2px solid transparent; }"
                       "QLabel#counters:focus, QLabel#currentStep:focus { border-color: palette(highlight); }"
                       "QListWidget:focus { border: 2px solid palette(highlight); }"
                       "QScrollArea#picture { border: 2px solid transparent; }"
                       "QScrollArea#picture:focus { border-color: palette(highlight); }"));
    // Focus starts on the picture, where Space and the arrows play.
    lanesScroll_->setFocus();
}

// The choices in four short rows, so the window fits a projector's width.
QGridLayout* WatchWindow::buildChoices() {
    auto* choices = new QGridLayout;
    choices->addLayout(buildWhatRow(), 0, 0);
    choices->addLayout(buildRaceRow(), 1, 0);
    choices->addLayout(buildSpeedRow(), 2, 0);
    choices->addLayout(buildStepButtons(), 3, 0);
    return choices;
}

// What is sorted: the sort, the arrangement, N and a class's own values.
QHBoxLayout* WatchWindow::buildWhatRow() {
    // Each combo box's value is told before its first item goes in, which
    // makes its accessible interface.
    sortBox_ = new QComboBox;
    exposeComboValue(sortBox_);
    // A row's index is the sort's code. newRun and chosenMode cast the index straight back, so the
    // rows must stay in code order with none left out.
    for (int16_t s = 0; s < sort::kSortCount; ++s)
        sortBox_->addItem(sortName(s));
    orderBox_ = new QComboBox;
    exposeComboValue(orderBox_);
    // Here too the row is the arrangement's code. The own values come last and are addressed as
    // kOwnValuesOrder, so an arrangement added after them would break that.
    for (int16_t code = 0; code < kWatchArrangementCount; ++code) {
        const std::string_view name = watchArrangement(code).name;
        orderBox_->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    }
    orderBox_->addItem(QStringLiteral("own values"));
    countBox_ = new QSpinBox;
    countBox_->setRange(1, kMostValues);
    countBox_->setAccelerated(true);
    valuesEdit_ = new QLineEdit;
    valuesEdit_->setPlaceholderText(QStringLiteral("5 3 8 1 9"));
    valuesEdit_->setClearButtonEnabled(true);
    valuesEdit_->setToolTip(QStringLiteral("Whole numbers apart by blanks or commas, up to 10,000; Enter sorts them"));
    valuesEdit_->setAccessibleDescription(valuesEdit_->toolTip());

    auto* what = new QHBoxLayout;
    what->addWidget(labelFor(QStringLiteral("&Sort:"), sortBox_));
    what->addWidget(sortBox_);
    what->addWidget(labelFor(QStringLiteral("&Arrangement:"), orderBox_));
    what->addWidget(orderBox_);
    what->addWidget(labelFor(QStringLiteral("&N:"), countBox_));
    what->addWidget(countBox_);
    what->addWidget(labelFor(QStringLiteral("Own va&lues:"), valuesEdit_));
    what->addWidget(valuesEdit_, 1);
    return what;
}

// A race: the box, the sorts ticked for it (all but Bubble sort at first)
// and what its pace follows.
QHBoxLayout* WatchWindow::buildRaceRow() {
    raceBox_ = new QCheckBox(QStringLiteral("&Race"));
    raceBox_->setAccessibleDescription(QStringLiteral("Run the sorts ticked beside it side by side on the same input"));
    auto* raceRow = new QHBoxLayout;
    raceRow->addWidget(raceBox_);
    // The place in raceSortBoxes_ is the sort's code, which chosenMode turns back into the sort to
    // race.
    for (int16_t s = 0; s < sort::kSortCount; ++s) {
        auto* box = new QCheckBox(sortName(s));
        box->setChecked(s != sort::kBubbleSort);
        box->setAccessibleName(QStringLiteral("Race ") + sortName(s));
        raceSortBoxes_.push_back(box);
        raceRow->addWidget(box);
    }
    paceBox_ = new QComboBox;
    exposeComboValue(paceBox_);
    // The unit travels as the item's data, so reading the choice does not depend on the order of
    // the rows.
    for (const auto& [unit, text] : kPaces)
        paceBox_->addItem(QLatin1String(text), static_cast<int>(unit));
    raceRow->addWidget(labelFor(QStringLiteral("Pace b&y:"), paceBox_));
    raceRow->addWidget(paceBox_);
    raceRow->addStretch();
    return raceRow;
}

// How it plays and what it keeps: the speed, every access, the sound, and
// the pictures and steps saved.
QHBoxLayout* WatchWindow::buildSpeedRow() {
    speedSlider_ = new QSlider(Qt::Horizontal);
    exposeRate(speedSlider_, kSpeedSteps);
    // The range has to be set before the value: a new slider ends at 99 and would cut the start
    // speed of 200 down to that.
    speedSlider_->setRange(kSlowest, kFastest);
    speedSlider_->setPageStep(kSpeedSteps);
    speedSlider_->setSingleStep(kSpeedSteps / 10);
    speedSlider_->setValue(kStartSpeed);
    speedSlider_->setMinimumWidth(100);
    speedLabel_ = new QLabel;
    // Wide enough for the longest text at full speed, so the slider beside it does not change its
    // length as the rate gains digits.
    speedLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("1,000,000 comparisons a second")));
    everyAccessBox_ = new QCheckBox(QStringLiteral("E&very access"));
    everyAccessBox_->setToolTip(QStringLiteral(
        "Step through every read and every mark of the routine too, not only its comparisons and writes"));
    everyAccessBox_->setAccessibleDescription(everyAccessBox_->toolTip());
    soundBox_ = new QCheckBox(QStringLiteral("So&und"));
    sound_ = new SoundOutput(this);
    // soundOff works on soundBox_, which is why the box is made before the output is tried. A
    // device that is missing at the start is caught here, one that fails later through the failed
    // signal.
    if (sound_->available())
        soundBox_->setToolTip(QStringLiteral("A tone for each comparison and write, pitched by the value"));
    else
        soundOff(sound_->unavailableReason());
    pictureButton_ = new QPushButton(QStringLiteral("Save p&icture..."));
    pictureButton_->setToolTip(QStringLiteral("The picture as an A4 handout: title, lanes, counters, step and legend"));
    passPicturesButton_ = new QPushButton(QStringLiteral("Picture eac&h pass..."));
    passPicturesButton_->setToolTip(QStringLiteral("A numbered handout picture as each pass of the sort begins"));
    stepsButton_ = new QPushButton(QStringLiteral("Save steps as &CSV..."));
    cancelSaveButton_ = new QPushButton(QStringLiteral("St&op saving"));
    // Shown and hidden by the saver's busyChanged from here on, so it is on screen only while
    // there is something to stop.
    cancelSaveButton_->setVisible(false);
    saver_ = new FileSaver(this);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(labelFor(QStringLiteral("Spee&d:"), speedSlider_));
    speedRow->addWidget(speedSlider_, 1);
    speedRow->addWidget(speedLabel_);
    speedRow->addWidget(everyAccessBox_);
    speedRow->addWidget(soundBox_);
    speedRow->addWidget(pictureButton_);
    speedRow->addWidget(passPicturesButton_);
    speedRow->addWidget(stepsButton_);
    speedRow->addWidget(cancelSaveButton_);
    return speedRow;
}

// The steps: restart, back, play, forward, to the end, and the steps panel.
QHBoxLayout* WatchWindow::buildStepButtons() {
    restartButton_ = new QPushButton(QStringLiteral("Restar&t"));
    backButton_ = new QPushButton(QStringLiteral("Step &back"));
    playButton_ = new QPushButton(QStringLiteral("&Play"));
    stepButton_ = new QPushButton(QStringLiteral("Step &forward"));
    endButton_ = new QPushButton(QStringLiteral("To the &end"));
    stepsPanelButton_ = new QPushButton(QStringLiteral("Steps in &words"));
    stepsPanelButton_->setCheckable(true);
    stepsPanelButton_->setChecked(true);
    restartButton_->setToolTip(QStringLiteral("Start again (Home)"));
    backButton_->setToolTip(QStringLiteral("Undo the last step (Left)"));
    playButton_->setToolTip(QStringLiteral("Play or pause (Space)"));
    stepButton_->setToolTip(QStringLiteral("The next comparison or write (Right)"));
    endButton_->setToolTip(QStringLiteral("Straight to the end (End)"));
    stepsPanelButton_->setToolTip(QStringLiteral("Show or hide the steps in words (F9)"));
    // backButton_ is left out because refresh sets its tooltip and description, which change with
    // whether a step can be undone.
    for (QPushButton* b : {restartButton_, playButton_, stepButton_, endButton_, stepsPanelButton_})
        b->setAccessibleDescription(b->toolTip());

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {restartButton_, backButton_, playButton_, stepButton_, endButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(stepsPanelButton_);
    return buttons;
}

// The lanes in a scroll area, so a race of five keeps lanes tall enough to
// read on a small screen, and the legend under them.
QWidget* WatchWindow::buildPicture() {
    lanesArea_ = new QWidget;
    lanesLayout_ = new QVBoxLayout(lanesArea_);
    lanesLayout_->setContentsMargins(0, 0, 0, 0);
    lanesScroll_ = new QScrollArea;
    lanesScroll_->setWidget(lanesArea_);
    lanesScroll_->setWidgetResizable(true);
    lanesScroll_->setFrameShape(QFrame::NoFrame);
    // The lanes take the width of the view, since the area resizes its widget, so only scrolling
    // up and down is of use.
    lanesScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lanesScroll_->setFocusPolicy(Qt::StrongFocus);
    const auto swatch = [](const QColor& colour, const char* mark) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), QString::fromUtf8(mark));
    };
    legend_ = new QLabel(swatch(BarsView::comparedColour(), "\u25a0") + QStringLiteral(" compared &nbsp; ") +
                         swatch(BarsView::writtenColour(), "\u25a0") + QStringLiteral(" written &nbsp; ") +
                         swatch(BarsView::heldColour(), "\u25bc - -") +
                         QStringLiteral(" held: the pivot, the smallest so far, the value inserted &nbsp; ") +
                         swatch(BarsView::bandColour(), "\u25ac") + QStringLiteral(" finished or worked on"));
    legend_->setWordWrap(true);
    // Read as the words it shows, without the swatches' shapes.
    legend_->setAccessibleName(
        QStringLiteral("Legend: compared, written, held: the pivot, the smallest so far, the value inserted, "
                       "finished or worked on"));
    auto* picture = new QWidget;
    auto* column = new QVBoxLayout(picture);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lanesScroll_, 1);
    column->addWidget(legend_);
    return picture;
}

// The steps in words at a fixed width, so the picture beside it keeps its
// size whatever the current step says.
QWidget* WatchWindow::buildStepsPanel() {
    stepsList_ = new QListWidget;
    stepsList_->setAccessibleName(QStringLiteral("Steps in words"));
    // The lit line follows the run; the step is told through the
    // announcement.
    ui::quietUnlessFocused(stepsList_);
    stepsList_->setSelectionMode(QAbstractItemView::SingleSelection);
    stepsList_->setWordWrap(true);
    currentStep_ = new QLabel;
    currentStep_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    currentStep_->setFocusPolicy(Qt::TabFocus);
    currentStep_->setWordWrap(true);
    currentStep_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines from the start, so a step whose words wrap does not push the list above
    // it up and down during play.
    currentStep_->setMinimumHeight(3 * fontMetrics().lineSpacing() + 4);
    stepsPanel_ = new QWidget;
    stepsPanel_->setFixedWidth(fontMetrics().averageCharWidth() * kStepsPanelChars);
    auto* column = new QVBoxLayout(stepsPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stepsList_, 1);
    column->addWidget(currentStep_);
    return stepsPanel_;
}

void WatchWindow::nameControls() {
    // Names for tests to find the controls by.
    const std::pair<QWidget*, const char*> names[] = {
        {sortBox_, "sortBox"},
        {orderBox_, "orderBox"},
        {countBox_, "countBox"},
        {valuesEdit_, "valuesEdit"},
        {raceBox_, "raceBox"},
        {paceBox_, "paceBox"},
        {speedSlider_, "speedSlider"},
        {speedLabel_, "speedLabel"},
        {everyAccessBox_, "everyAccessBox"},
        {soundBox_, "soundBox"},
        {restartButton_, "restartButton"},
        {backButton_, "backButton"},
        {playButton_, "playButton"},
        {stepButton_, "stepButton"},
        {endButton_, "endButton"},
        {stepsPanelButton_, "stepsPanelButton"},
        {pictureButton_, "pictureButton"},
        {passPicturesButton_, "passPicturesButton"},
        {stepsButton_, "stepsButton"},
        {cancelSaveButton_, "cancelSaveButton"},
        {lanesScroll_, "picture"},
        {legend_, "legend"},
        {stepsPanel_, "stepsPanel"},
        {stepsList_, "stepsList"},
        {currentStep_, "currentStep"},
        {status_, "status"},
    };
    // The style sheet in buildControls finds the picture and the current step by these names too,
    // so renaming either one here loses its focus frame.
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    for (size_t i = 0; i < raceSortBoxes_.size(); ++i)
        raceSortBoxes_[i]->setObjectName(QStringLiteral("raceSort%1").arg(i));
    lanesScroll_->setAccessibleName(QStringLiteral("Picture"));
}

void WatchWindow::connectControls() {
    // These controls change the input or the set of lanes, so each starts a new run. The pace, the
    // speed and every access only change how the present run is played and need no more than
    // refresh.
    const auto rebuild = [this] { newRun(); };
    connect(sortBox_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(orderBox_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(countBox_, &QSpinBox::valueChanged, this, rebuild);
    connect(valuesEdit_, &QLineEdit::returnPressed, this, &WatchWindow::takeOwnValues);
    connect(raceBox_, &QCheckBox::toggled, this, rebuild);
    for (QCheckBox* box : raceSortBoxes_)
        connect(box, &QCheckBox::toggled, this, &WatchWindow::sortBoxesChanged);
    // A choice changed from the keyboard is told, as a combo box's own
    // events are not spoken while it is closed.
    const std::pair<QComboBox*, const char*> combos[] = {
        {sortBox_, "Sort"}, {orderBox_, "Arrangement"}, {paceBox_, "Pace by"}};
    // The bindings are copied into captures of their own, since lambdas cannot capture structured
    // bindings by plain name before C++20. Checking the focus keeps changes made by the program,
    // such as loadData's, from being spoken.
    for (const auto& [combo, label] : combos)
        connect(combo, &QComboBox::currentTextChanged, this, [this, combo = combo, label = label](const QString& text) {
            if (combo->hasFocus())
                announcement_->announceNow(QLatin1String(label) + QStringLiteral(": ") + text);
        });
    connect(paceBox_, &QComboBox::currentIndexChanged, this, [this] {
        // The lanes stay as they are: a new pace changes only what is counted from now on, and
        // refresh works the places out again in the new unit.
        mode_.pace = static_cast<Unit>(paceBox_->currentData().toInt());
        refresh();
    });
    connect(speedSlider_, &QSlider::valueChanged, this, [this] { refresh(); });
    connect(everyAccessBox_, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(soundBox_, &QCheckBox::toggled, sound_, &SoundOutput::setOn);
    // When the output fails, soundOff unticks the box, which calls setOn(false) through the
    // connection above. That ends there, because the output already has its reason and counts as
    // unavailable.
    connect(sound_, &SoundOutput::failed, this, &WatchWindow::soundOff);
    connect(restartButton_, &QPushButton::clicked, this, &WatchWindow::restart);
    connect(backButton_, &QPushButton::clicked, this, &WatchWindow::stepBack);
    connect(playButton_, &QPushButton::clicked, this, &WatchWindow::togglePlay);
    connect(stepButton_, &QPushButton::clicked, this, &WatchWindow::stepForward);
    connect(endButton_, &QPushButton::clicked, this, &WatchWindow::toEnd);
    connect(stepsPanelButton_, &QPushButton::toggled, stepsPanel_, &QWidget::setVisible);
    connect(pictureButton_, &QPushButton::clicked, this, &WatchWindow::askForPicture);
    connect(passPicturesButton_, &QPushButton::clicked, this, &WatchWindow::askForPassPictures);
    connect(stepsButton_, &QPushButton::clicked, this, &WatchWindow::askForSteps);
    connect(cancelSaveButton_, &QPushButton::clicked, this, &WatchWindow::cancelSaving);
    connect(saver_, &FileSaver::busyChanged, cancelSaveButton_, &QWidget::setVisible);
}

// Keys that work from anywhere in the window. Space is not among them: a
// focused box or button keeps it (keyPressEvent plays from elsewhere). A
// focused text field keeps the keys it types with, as QLineEdit claims them.
void WatchWindow::addShortcuts() {
    const auto add = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    add(QKeySequence(Qt::Key_Right), [this] { stepForward(); });
    add(QKeySequence(Qt::Key_Left), [this] { stepBack(); });
    add(QKeySequence(Qt::Key_End), [this] { toEnd(); });
    add(QKeySequence(Qt::Key_Home), [this] { restart(); });
    // One press moves the slider by 10 of the 100 positions in a decade, which multiplies the
    // speed by about 1.26; ten presses make it ten times as fast.
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_BracketRight})
        add(QKeySequence(key), [this] { changeSpeed(kSpeedSteps / 10); });
    for (const Qt::Key key : {Qt::Key_Minus, Qt::Key_BracketLeft})
        add(QKeySequence(key), [this] { changeSpeed(-kSpeedSteps / 10); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { setZoom(zoom_ * kZoomStep); });
    // On many keyboards plus is Shift with the equals key, so the key without Shift zooms in as
    // well.
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { setZoom(zoom_ * kZoomStep); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { setZoom(zoom_ / kZoomStep); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { setZoom(1); });
    add(QKeySequence(Qt::Key_F11), [this] { toggleFullScreen(); });
    add(QKeySequence(Qt::Key_F9), [this] { stepsPanelButton_->toggle(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
}

void WatchWindow::keyPressEvent(QKeyEvent* event) {
    // Arrives here only when the focused widget has not used the key itself. Space with a modifier
    // is passed on and does not play.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        togglePlay();
        return;
    }
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        toggleFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Opens at a comfortable size, but never larger than the screen it is on.
void WatchWindow::fitToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QSize size(1100, 700);
    if (screen) {
        // On a screen with 1366 by 728 pixels free, the room is 1326 by 648 and the window opens
        // at 1100 by 648. The least size the layout needs is applied last and so wins over the
        // room.
        const QSize room = screen->availableGeometry().size() - QSize(kScreenMargin, 2 * kScreenMargin);
        size = size.boundedTo(room).expandedTo(minimumSizeHint());
    }
    resize(size);
}

void WatchWindow::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void WatchWindow::setZoom(double zoom) {
    // Zooming in from 1 gives 1.25, 1.5625 and so on, until the fifth step, 3.05, is held at 3.
    // One step out from 1 already reaches the lower limit of 0.8.
    zoom_ = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    // Multiplying and dividing can leave a value a hair off 1; snapping it brings back the plain
    // font size exactly.
    if (std::abs(zoom_ - 1) < 0.01)
        zoom_ = 1;
    for (Lane& lane : lanes_) {
        lane.view->setZoom(zoom_);
        // Scaled from the window's own font each time, not from the lane's present one, so
        // repeated calls do not pile up. newRun relies on this when it calls setZoom again with
        // the zoom unchanged.
        QFont font = this->font();
        font.setPointSizeF(font.pointSizeF() * zoom_);
        lane.box->setFont(font);
    }
    QFont legendFont = font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * zoom_);
    legend_->setFont(legendFont);
    status_->setText(QStringLiteral("Zoom %1 %").arg(std::lround(zoom_ * 100)));
}

// The slider holds the result within its range, so pressing on at either end does nothing.
void WatchWindow::changeSpeed(int by) { speedSlider_->setValue(speedSlider_->value() + by); }

void WatchWindow::loadData(const std::optional<std::string>& path) {
    windowless::DataLocation where{{}, data::kDataFileName, {}};
    // Takes where by reference, so the message names what was known when the error came: only the
    // default file name if finding the file failed, and the real folder if reading it did.
    auto fail = [&](const platform::Error& error) {
        services_.messageBox(
            data::loadFailureMessage(error.description(), where.name, platform::readableText(where.folder)),
            platform::MessageIcon::Critical, platform::kMessageTitle);
    };
    try {
        where = windowless::locateData(path, services_);
        // Kept before the values are read, so inputs() names the file even when reading it fails.
        dataPath_ = where.path;
        // The window never runs more than kMostValues values.
        windowless::loadValues(services_, where, kMostValues, data_);
        dataLoaded_ = true;
    } catch (const platform::Error& error) {
        fail(error);
    } catch (const std::bad_alloc&) {
        fail(platform::outOfMemoryError());
    }
    // The data file's order needs as many values as the run takes; the other
    // arrangements need none.
    auto* model = qobject_cast<QStandardItemModel*>(orderBox_->model());
    // The rows' positions are the arrangement codes, so the codes pick the items to switch on or
    // off. A choice that cannot be run is greyed out but keeps its row, or the codes after it
    // would shift.
    if (model) {
        model->item(run::kRandomOrder)->setEnabled(dataLoaded_ && data_.DataCount > 0);
        model->item(kOwnValuesOrder)->setEnabled(ownValues_.size() > 1);
    }
    const bool noValues = dataLoaded_ && data_.DataCount == 0;
    if ((!dataLoaded_ || noValues) && orderBox_->currentIndex() == run::kRandomOrder) {
        // Quiet, because newRun follows in any case and the switch would otherwise build the lanes
        // twice.
        const QSignalBlocker quiet(orderBox_);
        orderBox_->setCurrentIndex(kShuffled);
    }
    newRun();
    // Has to come after newRun, which clears the status line.
    if (noValues)
        status_->setText(QStringLiteral("The data file holds no values, so the random order is not offered."));
}

// The sorts ticked for a race; a race needs two at least, and the race box
// stays off until it has them.
RunMode WatchWindow::chosenMode() const {
    RunMode mode;
    mode.pace = static_cast<Unit>(paceBox_->currentData().toInt());
    // The race box counts only while it is enabled.
    if (raceBox_->isChecked() && raceBox_->isEnabled()) {
        for (size_t i = 0; i < raceSortBoxes_.size(); ++i)
            if (raceSortBoxes_[i]->isChecked())
                mode.sorts.push_back(static_cast<int16_t>(i));
    }
    // Not racing, or with fewer than two sorts ticked, the mode falls back to the one sort chosen
    // in the sort box. The list is therefore not empty, which newRun needs when it asks for the
    // front sort.
    if (mode.sorts.size() < 2)
        mode.sorts = {static_cast<int16_t>(sortBox_->currentIndex())};
    return mode;
}

void WatchWindow::sortBoxesChanged() {
    const auto ticked = std::count_if(raceSortBoxes_.begin(), raceSortBoxes_.end(),
                                      [](const QCheckBox* box) { return box->isChecked(); });
    const bool canRace = ticked >= 2;
    raceBox_->setToolTip(canRace ? QString() : QStringLiteral("Tick two sorts at least to race them"));
    // Whether a race is possible has not changed. Going from four ticked sorts to three ends here,
    // and the lanes are rebuilt only if a race is on.
    if (canRace == raceBox_->isEnabled()) {
        if (raceBox_->isChecked())
            newRun();
        return;
    }
    raceBox_->setEnabled(canRace);
    if (!canRace && raceBox_->isChecked()) {
        // Going from two ticked sorts to one during a race ends it. The box's toggled signal runs
        // newRun, so returning here avoids building the lanes a second time.
        raceBox_->setChecked(false);  // rebuilds the run
        return;
    }
    if (raceBox_->isChecked())
        newRun();
}

// Ends whatever is playing and builds the lanes afresh from the choices. With too few values for N
// it stops halfway with no lanes, a state that refresh and the step methods accept.
void WatchWindow::newRun() {
    timer_.stop();
    credit_ = 0;
    const auto order = static_cast<int16_t>(orderBox_->currentIndex());
    // With 300 values in the data file, the random order offers 300 at most, or kMostValues if
    // that is less. The other arrangements do not depend on the file.
    const int32_t most = order == run::kRandomOrder ? std::min(kMostValues, data_.DataCount) : kMostValues;
    {
        // Own values fix their count.
        const QSignalBlocker quiet(countBox_);
        // Lowering the maximum can change the value, and its signal would call newRun from inside
        // newRun, hence the blocker. The limit stays at 1 or more even for an empty file; the
        // check on DataCount below catches that case.
        countBox_->setMaximum(std::max(1, most));
        countBox_->setEnabled(order != kOwnValuesOrder);
        if (order == kOwnValuesOrder)
            countBox_->setValue(static_cast<int>(ownValues_.size()) - 1);
    }
    const int32_t N = countBox_->value();
    // Deleting the box deletes its view and label with it. The players go after that, in clear(),
    // so no view is left pointing at a player that is gone.
    for (Lane& lane : lanes_)
        delete lane.box;
    lanes_.clear();
    mode_ = chosenMode();
    sortBox_->setEnabled(!mode_.race());
    // N is at least 1, so this also catches a file that was not loaded or holds nothing. Returning
    // before inputValues keeps startingValues from being asked for more than there is.
    if (order == run::kRandomOrder && data_.DataCount < N) {
        status_->setText(dataLoaded_ ? QStringLiteral("The data file holds too few values for this count.")
                                     : QStringLiteral("The data file could not be read: choose another arrangement."));
        refresh();
        return;
    }
    const std::vector<int32_t> input = inputValues(N);
    // The pitches are fitted to this input once, for all lanes, so a value sounds the same
    // throughout the run and in the sweep at its end.
    pitch_ = Pitch::of(input);
    // The memory for events is shared out between the lanes.
    const size_t lanes = mode_.sorts.size();
    // In a race of five each lane may keep a fifth of the default number of events ahead and
    // behind, so races can step back less far than a single sort.
    const EventBudget budget{EventBudget{}.ahead / lanes, EventBudget{}.behind / lanes};
    for (const int16_t s : mode_.sorts) {
        Lane lane;
        // On the heap, so its address stays the same when the lane is moved into lanes_; the view
        // holds a plain pointer to it.
        lane.player = std::make_unique<Player>(s, input, budget);
        lane.box = new QGroupBox(sortName(s));
        lane.view = new BarsView;
        lane.view->setPlayer(lane.player.get());
        lane.view->setZoom(zoom_);
        lane.view->setAccessibleName(sortName(s) + QStringLiteral(" picture"));
        lane.counters = new QLabel;
        lane.counters->setObjectName(QStringLiteral("counters"));
        lane.counters->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        lane.counters->setFocusPolicy(Qt::TabFocus);
        auto* column = new QVBoxLayout(lane.box);
        column->addWidget(lane.view, 1);
        column->addWidget(lane.counters);
        lane.box->setMinimumHeight(mode_.race() ? kRaceLaneHeight : kLaneHeight);
        lanesLayout_->addWidget(lane.box, 1);
        lanes_.push_back(std::move(lane));
    }
    // Gives the new boxes their font. It also writes a zoom message to the status line, which is
    // why the line is cleared further down.
    setZoom(zoom_);
    stepsList_->clear();
    for (std::string_view line : stepLines(mode_.sorts.front()))
        stepsList_->addItem(QString::fromUtf8(line.data(), static_cast<int>(line.size())));
    // A race has no single list of steps to follow, so the panel is hidden. The button keeps its
    // state, and the panel comes back with the next single run if it was shown before.
    stepsPanel_->setVisible(!mode_.race() && stepsPanelButton_->isChecked());
    stepsPanelButton_->setEnabled(!mode_.race());
    status_->clear();
    refresh();
}

std::vector<int32_t> WatchWindow::inputValues(int32_t N) const {
    const auto order = static_cast<int16_t>(orderBox_->currentIndex());
    // Own values come as they were typed, whatever N is; newRun has already set the count to match
    // them. The list returned has its first value at index 1.
    return order == kOwnValuesOrder ? ownValues_ : startingValues(order, N, data_);
}

// Reads the values typed as the data file is read; good ones are sorted at
// once, a fault is told and the text stays for mending.
void WatchWindow::takeOwnValues() {
    const OwnValues own = readOwnValues(valuesEdit_->text().toStdString());
    if (!own.error.empty()) {
        status_->setText(QStringLiteral("Own values: %1").arg(QString::fromStdString(own.error)));
        return;
    }
    ownValues_ = own.values;
    if (auto* model = qobject_cast<QStandardItemModel*>(orderBox_->model()))
        model->item(kOwnValuesOrder)->setEnabled(true);
    // Choosing the row that is already current sends no signal, so new values typed over old ones
    // need the run started by hand. Otherwise the change of arrangement starts it.
    if (orderBox_->currentIndex() == kOwnValuesOrder)
        newRun();
    else
        orderBox_->setCurrentIndex(kOwnValuesOrder);
}

// Position 250 gives 10 to the power of 2.5, about 316 units a second.
double WatchWindow::speed() const { return std::pow(10.0, speedSlider_->value() / static_cast<double>(kSpeedSteps)); }

// What Step forward and the speed count: in a race what it is paced by.
Unit WatchWindow::stepUnit() const {
    if (mode_.race())
        return mode_.pace;
    return everyAccessBox_->isChecked() ? Unit::events : Unit::steps;
}

bool WatchWindow::allFinished() const {
    for (const Lane& lane : lanes_)
        if (!lane.player->finished())
            return false;
    // Without lanes nothing has finished. Answering true here would make refresh announce a finish
    // before any run exists.
    return !lanes_.empty();
}

// Brings the whole window into line with the players, and is called after each change to them. It
// also notices the end of a run: it stops the timer, emits finished() if the run was playing, and
// tells the finish once.
void WatchWindow::refresh() {
    const auto rate = static_cast<uint64_t>(std::llround(speed()));
    speedLabel_->setText(grouped(rate) + QLatin1Char(' ') + unitWord(stepUnit(), rate) + QStringLiteral(" a second"));
    const QString speedWords =
        speedLabel_->text() + QStringLiteral(
                                  "; logarithmic, from 1 to 1,000,000 a second: + and -, [ and ] "
                                  "from anywhere; Up, Down, Page Up, Page Down");
    // refresh runs with each tick, so the description is set only when its words differ.
    if (speedSlider_->accessibleDescription() != speedWords)
        speedSlider_->setAccessibleDescription(speedWords);
    paceBox_->setEnabled(mode_.race());
    everyAccessBox_->setEnabled(!mode_.race());
    const bool done = allFinished();
    if (done && timer_.isActive()) {
        timer_.stop();
        emit finished();
    }
    // True only on the change from running to finished. Restarting or stepping back clears
    // wasFinished_, so reaching the end again is told again.
    const bool justFinished = done && !wasFinished_;
    wasFinished_ = done;
    playButton_->setText(timer_.isActive() ? QStringLiteral("&Pause") : QStringLiteral("&Play"));
    for (QPushButton* b : {playButton_, stepButton_, endButton_})
        b->setEnabled(!lanes_.empty() && !done);
    restartButton_->setEnabled(!lanes_.empty());
    const bool canStepBack =
        std::any_of(lanes_.begin(), lanes_.end(), [](const Lane& l) { return l.player->canStepBack(); });
    backButton_->setEnabled(canStepBack);
    // The second text is for a run that is over and cannot go back; at the start of a run the
    // button is disabled but keeps its usual text.
    backButton_->setToolTip(canStepBack || !done ? QStringLiteral("Undo the last step (Left)")
                                                 : QStringLiteral("To the end skipped more steps than are kept: "
                                                                  "Restart to watch them again"));
    backButton_->setAccessibleDescription(backButton_->toolTip());
    pictureButton_->setEnabled(!lanes_.empty());
    passPicturesButton_->setEnabled(lanes_.size() == 1);
    stepsButton_->setEnabled(lanes_.size() == 1);
    // Places and texts are settled here and in refreshSteps before tellFinish speaks, as it reads
    // the places.
    refreshLanes();
    setWindowTitle(lanes_.empty() ? QStringLiteral("Pellmore Watch")
                                  : titleText() + (done ? QStringLiteral(", finished") : QString()) +
                                        QStringLiteral(" \u2013 Pellmore Watch"));
    refreshSteps();
    if (justFinished)
        tellFinish();
}

// The current step as a screen reader hears it: the step in words, or in a
// race each lane's counters.
QString WatchWindow::stepSpeech() const {
    // Reads the label and not the player, so refresh must have run since the last step.
    if (lanes_.size() == 1)
        return currentStep_->text();
    QStringList lanes;
    for (const Lane& lane : lanes_)
        lanes << sortName(lane.player->sort()) + QStringLiteral(": ") + countersWords(lane.player->counters());
    return lanes.join(QStringLiteral(". "));
}

void WatchWindow::tellStep() { announcement_->announceNow(stepSpeech()); }

// While playing, the latest step at most once in a while; the rest of the
// time at once.
void WatchWindow::tellStepWhilePlaying() {
    // Within the pause the step is only noted. The timer's handler later speaks the step that is
    // current then, so those in between are skipped and do not queue up.
    if (tellTimer_.isActive()) {
        tellPending_ = true;
        return;
    }
    tellStep();
    tellTimer_.start();
}

void WatchWindow::tellPause() {
    // Stopping the timer and dropping the waiting step keeps an old step from being spoken after
    // the pause has been told.
    tellTimer_.stop();
    tellPending_ = false;
    QString words = QStringLiteral("Paused. ") + stepSpeech();
    // A race's speech already consists of the counters, so they are added only for a single lane.
    if (lanes_.size() == 1)
        words += QStringLiteral(". ") + countersWords(lanes_.front().player->counters()) + QLatin1Char('.');
    announcement_->announceNow(words);
}

// The finish, with the counters, and the sweep over the sorted values.
void WatchWindow::tellFinish() {
    tellTimer_.stop();
    tellPending_ = false;
    QStringList lanes;
    for (const Lane& lane : lanes_) {
        QString line = countersWords(lane.player->counters());
        if (mode_.race())
            line = sortName(lane.player->sort()) +
                   (lane.place > 0 ? QStringLiteral(" ") + placeText(lane.place) : QString()) + QStringLiteral(": ") +
                   line;
        lanes << line;
    }
    announcement_->announceNow(QStringLiteral("Finished. ") + lanes.join(QStringLiteral(". ")) + QLatin1Char('.'));
    if (!lanes_.empty()) {
        // The first lane stands for all, since in a race the lanes sort the same input and end
        // with the same values.
        const std::vector<int32_t>& sorted = lanes_.front().player->values();
        std::vector<double> hertz;
        // Starts at 1 because element 0 is not one of the values.
        for (size_t i = 1; i < sorted.size(); ++i)
            hertz.push_back(pitch_.hertz(sorted[i]));
        sound_->playSweep(hertz, sweepToneSamples(hertz.size()));
    }
}

// The tone of the step the first lane has just shown, if it sounds one.
void WatchWindow::soundStep() {
    // There is no last event before the first step, nor after stepping back to the start, and then
    // nothing sounds. In a race only the first lane is heard.
    if (lanes_.empty() || !lanes_.front().player->lastEvent())
        return;
    if (const auto value = soundedValue(*lanes_.front().player->lastEvent()))
        sound_->playStep(pitch_.hertz(*value));
}

// No sound: the box is off and disabled, and says why.
void WatchWindow::soundOff(const QString& reason) {
    soundBox_->setChecked(false);
    soundBox_->setEnabled(false);
    soundBox_->setToolTip(reason);
    soundBox_->setAccessibleDescription(reason);
}

// "Quicksort, 20 values, shuffled", or "Race of 3 sorts by comparisons, ...".
QString WatchWindow::titleText() const {
    // mode_ gets its sorts in newRun; until then there is nothing to name.
    if (mode_.sorts.empty())
        return QStringLiteral("Pellmore Watch");
    const QString what =
        mode_.race()
            ? QStringLiteral("Race of %1 sorts by %2").arg(mode_.sorts.size()).arg(QLatin1String(paceName(mode_.pace)))
            : sortName(mode_.sorts.front());
    return what + QStringLiteral(", %1 values, %2")
                      .arg(grouped(static_cast<uint64_t>(countBox_->value())), orderBox_->currentText());
}

// Each lane's counters and, once it is through, its place: a lane that
// needed fewer of the race's units finished first, equal ones share a place.
void WatchWindow::refreshLanes() {
    for (Lane& lane : lanes_) {
        lane.place = 0;
        if (lane.player->finished() && mode_.race()) {
            const uint64_t mine = amountOf(lane.player->counters(), mode_.pace);
            // Finished lanes that took 40, 55, 55 and 60 units get places 1, 2, 2 and 4, since
            // each counts only those with fewer. Lanes still running are left out, so the places
            // are worked out anew at each refresh.
            lane.place = 1 + static_cast<int>(std::count_if(lanes_.begin(), lanes_.end(), [&](const Lane& other) {
                             return other.player->finished() && amountOf(other.player->counters(), mode_.pace) < mine;
                         }));
        }
        lane.counters->setText(countersText(*lane.player, lane.place));
        lane.view->update();
    }
}

void WatchWindow::refreshSteps() {
    if (lanes_.size() != 1) {
        stepsList_->setCurrentRow(-1);
        currentStep_->clear();
        return;
    }
    const Player& p = *lanes_.front().player;
    stepsList_->setCurrentRow(p.line() >= 0 ? p.line() : -1);
    // finished() is asked first, because the last event is still there after the end and would
    // otherwise be shown.
    currentStep_->setText(p.finished()    ? QStringLiteral("Finished.")
                          : p.lastEvent() ? QString::fromStdString(eventWords(p.sort(), *p.lastEvent()))
                                          : QStringLiteral("Ready: press Play or Step forward."));
}

void WatchWindow::tick() {
    // Capped at 0.1 seconds, so after a stall the picture does not leap: at full speed one tick
    // moves at most 100,000 units.
    const double seconds = std::min(static_cast<double>(clock_.restart()) / 1000.0, kLongestTick);
    // Carries the part of a unit that a tick cannot show. At 100 a second and 15 ms a tick adds
    // 1.5: the first moves one step and keeps 0.5, the next has 2.0 and moves two.
    credit_ += speed() * seconds;
    const auto due = static_cast<uint64_t>(credit_);
    credit_ -= static_cast<double>(due);
    if (due > 0) {
        // Each lane is moved by the same number of units, not for the same time, which is what
        // makes the places in a race comparable.
        for (Lane& lane : lanes_)
            lane.player->advance(stepUnit(), due);
        soundStep();
    }
    refresh();
    // At the end refresh has already told the finish, so the last step is not spoken on top of it.
    if (due > 0 && !allFinished())
        tellStepWhilePlaying();
}

void WatchWindow::togglePlay() {
    if (timer_.isActive()) {
        timer_.stop();
        // Called before refresh, which is all right because the last tick ended with one and the
        // texts are up to date.
        tellPause();
    } else if (!lanes_.empty() && !allFinished()) {
        // Starting from zero credit and a fresh clock keeps the time spent paused from counting as
        // time played.
        credit_ = 0;
        clock_.start();
        timer_.start();
    }
    refresh();
}

void WatchWindow::stepForward() {
    // Stepping by hand pauses play. With the timer stopped, refresh does not emit finished() even
    // if this was the last step.
    timer_.stop();
    for (Lane& lane : lanes_)
        lane.player->advance(stepUnit(), 1);
    soundStep();
    refresh();
    if (!allFinished())
        tellStep();
}

// Players that have nothing left to undo are asked as well. The sound and the words are those of
// the step that is the last one after going back.
void WatchWindow::stepBack() {
    timer_.stop();
    for (Lane& lane : lanes_)
        lane.player->stepBack(stepUnit());
    soundStep();
    refresh();
    tellStep();
}

void WatchWindow::toEnd() {
    // The timer is stopped before refresh, so refresh does not emit finished(). It is emitted here
    // instead, after the window shows the end, and only if the run was playing.
    const bool wasPlaying = timer_.isActive();
    timer_.stop();
    for (Lane& lane : lanes_)
        lane.player->finish();
    refresh();
    if (wasPlaying)
        emit finished();
}

void WatchWindow::restart() {
    timer_.stop();
    for (Lane& lane : lanes_) {
        lane.player->restart();
        lane.view->update();
    }
    // Must precede tellStep, which reads the current step's label and would otherwise speak the
    // step from before the restart.
    refresh();
    tellStep();
}

// The page points at the lanes' players and does not own them, so it has to be drawn before newRun
// can replace them. savePicture does so at once and hands on only the image.
HandoutPage WatchWindow::handoutPage() const {
    HandoutPage page;
    page.title = titleText();
    if (lanes_.size() == 1)
        page.step = currentStep_->text();
    for (const Lane& lane : lanes_)
        page.lanes.push_back({lane.player.get(), sortName(lane.player->sort()), lane.counters->text()});
    return page;
}

std::vector<platform::NamedFile> WatchWindow::inputs() const {
    // No path is known until loadData has found the file, and then there is no input to name.
    if (dataPath_.empty())
        return {};
    return {{"the data file", dataPath_}};
}

bool WatchWindow::isSaving() const { return saver_->busy(); }

void WatchWindow::cancelSaving() {
    if (!saver_->busy())
        return;
    saver_->cancel();
    status_->setText(QStringLiteral("Stopped saving; the file is as it was."));
}

namespace {

// Writes image to a file as PNG.
FileSaver::Writer pngWriter(const QImage& image) {
    // Holds its own image, so it can run after the caller has returned. The PNG is made in memory
    // first, so a picture that cannot be encoded throws before anything is written to the file.
    return [image](platform::ReplacingFile& file, const std::atomic<bool>&) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            throw platform::OutputError("the picture could not be made into a PNG");
        file.write(std::string_view(png.constData(), static_cast<size_t>(png.size())));
    };
}

}  // namespace

void WatchWindow::savePicture(const QString& path, int dpi) {
    // Drawn here, where the lanes are; encoded and written off this thread.
    const QImage page = renderHandout(handoutPage(), dpi);
    status_->setText(QStringLiteral("Saving the picture to %1...").arg(path));
    // An empty reason means success. The handler sets the status line and emits a signal, so it
    // has to run on the window's thread and not on the one that writes.
    saver_->save(path, inputs(), pngWriter(page), [this, path](const QString& reason) {
        const QString message = reason.isEmpty()
                                    ? QStringLiteral("Saved the picture to %1.").arg(path)
                                    : QStringLiteral("Could not write the picture to %1: %2.").arg(path, reason);
        status_->setText(message);
        emit pictureSaved(reason.isEmpty(), message);
    });
}

// Asks for the resolution of a picture; 0 when the choice was cancelled.
int WatchWindow::askForDpi() {
    const QStringList choices{QStringLiteral("96 DPI, as on the screen"), QStringLiteral("150 DPI"),
                              QStringLiteral("300 DPI, to print on A4")};
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Picture resolution"),
                                                 QStringLiteral("&Resolution of the A4 page:"), choices, 1, false, &ok);
    // Takes the number before the first blank, "300" from the last choice, so each choice must
    // begin with its resolution. The list opens on its second entry, 150.
    return ok ? chosen.section(QLatin1Char(' '), 0, 0).toInt() : 0;
}

void WatchWindow::askForPicture() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save the picture"), QStringLiteral("pellmore-watch.png"),
                                     QStringLiteral("PNG images (*.png)"));
    // A cancelled file dialog skips the question about the resolution, and 0 from either one ends
    // the matter.
    const int dpi = path.isEmpty() ? 0 : askForDpi();
    if (dpi != 0)
        savePicture(path, dpi);
}

void WatchWindow::saveSteps(const QString& path) {
    if (lanes_.size() != 1)
        return;
    const Player& p = *lanes_.front().player;
    status_->setText(QStringLiteral("Counting the steps for %1...").arg(path));
    // The input is built again because the player's values are already partly sorted; this relies
    // on the same choices giving the same values. The job counts on its copies, and the function
    // it returns continues in the window, where confirmSteps may open a question.
    saver_->run([this, path, sort = p.sort(), input = inputValues(p.count())](const std::atomic<bool>& cancel) {
        const uint64_t steps = countSteps(sort, input, kMostMaxSteps, &cancel);
        return std::function<void()>([this, path, sort, input, steps] { confirmSteps(path, sort, input, steps); });
    });
}

// A large file is written only once the user has seen its size and agreed.
void WatchWindow::confirmSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps) {
    if (steps <= kAskAboveSteps) {
        writeSteps(path, sort, input, steps);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Save the steps"),
                                QStringLiteral("The run has %1 steps: their file will take %2. Save them to %3?")
                                    .arg(grouped(steps), QString::fromStdString(stepsCsvSizeText(steps)), path),
                                QMessageBox::Save | QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("stepsSizeQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Takes copies of sort, input and path: the answer comes after this method has returned, when
    // what input refers to may be gone.
    connect(box, &QMessageBox::finished, this, [this, path, sort, input, steps](int answer) {
        if (answer == QMessageBox::Save)
            writeSteps(path, sort, input, steps);
        else
            status_->setText(QStringLiteral("Did not save the steps."));
    });
    // Returns at once and leaves the window's events running, so the rest has to happen in the
    // handler above. The box deletes itself when closed.
    box->open();
}

void WatchWindow::writeSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps) {
    status_->setText(QStringLiteral("Saving %1 steps to %2...").arg(grouped(steps), path));
    const auto writeCsv = [sort, input](platform::ReplacingFile& file, const std::atomic<bool>& cancel) {
        // Passes the text on piece by piece, so the whole table is not held in memory here, and
        // hands over cancel so that a long run can be stopped midway.
        writeStepsCsv([&file](const std::string& text) { file.write(text); }, sort, input, &cancel);
    };
    saver_->save(path, inputs(), writeCsv, [this, path, steps](const QString& reason) {
        // The number in the message is the one counted beforehand, not one reported by the
        // writing.
        const QString message = reason.isEmpty()
                                    ? QStringLiteral("Saved %1 steps to %2.").arg(grouped(steps), path)
                                    : QStringLiteral("Could not write the steps to %1: %2.").arg(path, reason);
        status_->setText(message);
        emit stepsSaved(reason.isEmpty(), message);
    });
}

namespace {

// Whether an event starts a pass of sort's work: Selection's and Bubble's
// passes, a value Insertion inserts, Shell's gaps, Quicksort's ranges.
bool startsPass(int16_t sort, EventKind kind) {
    switch (sort::sortCode(sort)) {
    case sort::SortCode::Selection:
    case sort::SortCode::Bubble:
        return kind == EventKind::pass;
    case sort::SortCode::Insertion:
        return kind == EventKind::insert;
    case sort::SortCode::Shell:
        return kind == EventKind::gap;
    case sort::SortCode::Quick:
        return kind == EventKind::range;
    }
    // Reached only for a code outside the cases above. No value is returned after it, so
    // noSuchSort must not come back.
    sort::noSuchSort(sort);
}

}  // namespace

void WatchWindow::savePassPictures(const QString& path, int dpi) {
    if (lanes_.size() != 1)
        return;
    const Player& p = *lanes_.front().player;
    status_->setText(QStringLiteral("Saving a picture each pass to %1...").arg(numberedPath(path, 1)));
    saver_->run([this, path, dpi, sort = p.sort(), input = inputValues(p.count()), title = titleText(),
                 inputs = inputs()](const std::atomic<bool>& cancel) {
        // A run of its own from the start, a page as each pass begins and
        // one at the end, each written whole.
        Player run(sort, input, EventBudget{size_t{1} << 16, 0});
        int pages = 0;
        QString failure;
        const auto save = [&]() {
            HandoutPage page{title, QString::fromStdString(eventWords(sort, *run.lastEvent())), {}};
            if (run.finished())
                page.step = QStringLiteral("Finished.");
            page.lanes.push_back({&run, sortName(sort), countersText(run, 0)});
            // The number goes up before the file is written, so the first is 001. On a failure
            // pages counts the file that failed too, but the message then names that file and
            // gives no count.
            const QString name = numberedPath(path, ++pages);
            const QString reason = FileSaver::writeFile(name, inputs, pngWriter(renderHandout(page, dpi)), cancel);
            if (!reason.isEmpty())
                failure = QStringLiteral("Could not write %1: %2.").arg(name, reason);
            return reason.isEmpty();
        };
        bool ok = true;
        // Stops at the end of the run, at the first file that fails, or after 999 pages. In that
        // last case the run is not finished, so no closing page is added.
        while (ok && !run.finished() && pages < kMostPassPictures) {
            // An empty function leaves the window untouched, so the message cancelSaving put in
            // the status line stays.
            if (cancel)
                return std::function<void()>();
            // Moves one event at a time, as a longer stride could pass over the event that begins
            // a pass. lastEvent() is read only when an event was really played.
            if (run.play(1, true) == 1 && startsPass(sort, run.lastEvent()->kind()))
                ok = save();
        }
        if (ok && run.finished())
            ok = save();
        const QString message = ok ? QStringLiteral("Saved %1 pictures, %2 to %3.")
                                         .arg(pages)
                                         .arg(numberedPath(path, 1), numberedPath(path, pages))
                                   : failure;
        // The status line and the signal belong to the window, so they are left to the returned
        // function; it carries only the outcome and the message.
        return std::function<void()>([this, ok, message] {
            status_->setText(message);
            emit picturesSaved(ok, message);
        });
    });
}

void WatchWindow::askForPassPictures() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save a picture each pass"),
                                     QStringLiteral("pellmore-watch.png"), QStringLiteral("PNG images (*.png)"));
    const int dpi = path.isEmpty() ? 0 : askForDpi();
    if (dpi != 0)
        savePassPictures(path, dpi);
}

void WatchWindow::askForSteps() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save the steps"), QStringLiteral("pellmore-watch-steps.csv"),
                                     QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty())
        saveSteps(path);
}

}  // namespace pellmore::watch::qt
