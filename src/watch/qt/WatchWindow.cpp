// SPDX-License-Identifier: MIT
#include "watch/qt/WatchWindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <cmath>
#include <filesystem>

#include "data/Loader.h"
#include "platform/Error.h"
#include "platform/ShownText.h"
#include "run/Arrangement.h"
#include "run/Pattern.h"
#include "sort/Catalogue.h"
#include "watch/CommandLine.h"
#include "watch/Input.h"
#include "watch/StepWords.h"
#include "watch/StepsCsv.h"
#include "watch/qt/BarsView.h"

namespace pellmore::watch::qt {

namespace {

constexpr int kFrameMs = 15;               // a little above 60 frames a second
constexpr int kSpeedSteps = 100;           // slider steps per power of ten
constexpr int kSlowest = 0;                // 1 a second
constexpr int kFastest = 6 * kSpeedSteps;  // 1,000,000 a second
constexpr int kStartSpeed = 2 * kSpeedSteps;
constexpr double kLongestTick = 0.1;  // seconds; a longer pause is not made up for

QString grouped(uint64_t n) {
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

QString sortName(int16_t sort) {
    const std::string_view name = sort::catalogueRow(sort).name;
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

QString countersText(const Player& p) {
    const Counters& c = p.counters();
    QString text = QStringLiteral("Comparisons %1   Writes %2   Reads %3   Steps %4")
                       .arg(grouped(c.compares), grouped(c.writes), grouped(c.reads), grouped(c.steps));
    if (p.finished())
        text += QStringLiteral("   \u2714 Finished");
    return text;
}

// A label for a control, its buddy: a screen reader reads the label's text
// as the control's name.
QLabel* labelFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

}  // namespace

WatchWindow::WatchWindow(platform::Services& services, StartChoice choice) : services_(services) {
    setWindowTitle(QStringLiteral("Pellmore Watch"));
    buildControls();
    {
        // The run starts once the data is loaded.
        const QSignalBlocker quietSort(sortBox_), quietOrder(orderBox_), quietCount(countBox_);
        sortBox_->setCurrentIndex(choice.sort);
        orderBox_->setCurrentIndex(choice.order);
        countBox_->setValue(choice.count);
    }
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &WatchWindow::tick);
    resize(1100, 640);
    refresh();
}

// The saver goes with the window and waits for no save.
WatchWindow::~WatchWindow() = default;

void WatchWindow::buildControls() {
    sortBox_ = new QComboBox;
    for (int16_t s = 0; s < sort::kSortCount; ++s)
        sortBox_->addItem(sortName(s));
    orderBox_ = new QComboBox;
    for (const run::ArrangementName& a : run::kArrangements)
        orderBox_->addItem(QString::fromUtf8(a.name.data(), static_cast<int>(a.name.size())));
    countBox_ = new QSpinBox;
    countBox_->setRange(1, kMostValues);
    countBox_->setAccelerated(true);

    raceBox_ = new QCheckBox(QStringLiteral("&Race"));
    raceBox_->setAccessibleDescription(
        QStringLiteral("Run the sorts checked beside it side by side on the same input"));
    auto* raceRow = new QHBoxLayout;
    raceRow->addWidget(raceBox_);
    for (int16_t s = 0; s < sort::kSortCount; ++s) {
        auto* box = new QCheckBox(sortName(s));
        box->setChecked(s != 1);
        box->setAccessibleName(QStringLiteral("Race ") + sortName(s));
        raceSortBoxes_.push_back(box);
        raceRow->addWidget(box);
    }
    raceByBox_ = new QComboBox;
    raceByBox_->addItem(QStringLiteral("by comparisons"));
    raceByBox_->addItem(QStringLiteral("by steps"));
    raceByBox_->setAccessibleName(QStringLiteral("Race by"));
    raceRow->addWidget(raceByBox_);
    raceRow->addStretch();

    speedSlider_ = new QSlider(Qt::Horizontal);
    speedSlider_->setRange(kSlowest, kFastest);
    speedSlider_->setPageStep(kSpeedSteps);
    speedSlider_->setSingleStep(kSpeedSteps / 10);
    speedSlider_->setValue(kStartSpeed);
    speedSlider_->setAccessibleDescription(
        QStringLiteral("Logarithmic, from 1 to 1,000,000 a second: Up and Down, Page Up and Page Down"));
    speedLabel_ = new QLabel;
    speedLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("1,000,000 comparisons a second")));

    restartButton_ = new QPushButton(QStringLiteral("Restar&t"));
    backButton_ = new QPushButton(QStringLiteral("Step &back"));
    playButton_ = new QPushButton(QStringLiteral("&Play"));
    stepButton_ = new QPushButton(QStringLiteral("Step &forward"));
    endButton_ = new QPushButton(QStringLiteral("To the &end"));
    pictureButton_ = new QPushButton(QStringLiteral("Save p&icture..."));
    stepsButton_ = new QPushButton(QStringLiteral("Save ste&ps..."));
    cancelSaveButton_ = new QPushButton(QStringLiteral("Stop sa&ving"));
    cancelSaveButton_->setVisible(false);
    saver_ = new FileSaver(this);
    restartButton_->setToolTip(QStringLiteral("Start again (Home)"));
    backButton_->setToolTip(QStringLiteral("Undo the last step (Left)"));
    playButton_->setToolTip(QStringLiteral("Play or pause (Space)"));
    stepButton_->setToolTip(QStringLiteral("One step (Right)"));
    endButton_->setToolTip(QStringLiteral("Straight to the end (End)"));
    for (QPushButton* b : {restartButton_, backButton_, playButton_, stepButton_, endButton_})
        b->setAccessibleDescription(b->toolTip());

    // Names for tests to find the controls by.
    const std::pair<QWidget*, const char*> names[] = {
        {sortBox_, "sortBox"},
        {orderBox_, "orderBox"},
        {countBox_, "countBox"},
        {raceBox_, "raceBox"},
        {raceByBox_, "raceByBox"},
        {speedSlider_, "speedSlider"},
        {restartButton_, "restartButton"},
        {backButton_, "backButton"},
        {playButton_, "playButton"},
        {stepButton_, "stepButton"},
        {endButton_, "endButton"},
        {pictureButton_, "pictureButton"},
        {stepsButton_, "stepsButton"},
        {cancelSaveButton_, "cancelSaveButton"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    for (size_t i = 0; i < raceSortBoxes_.size(); ++i)
        raceSortBoxes_[i]->setObjectName(QStringLiteral("raceSort%1").arg(i));

    auto* choices = new QGridLayout;
    choices->addWidget(labelFor(QStringLiteral("&Sort:"), sortBox_), 0, 0);
    choices->addWidget(sortBox_, 0, 1);
    choices->addWidget(labelFor(QStringLiteral("&Arrangement:"), orderBox_), 0, 2);
    choices->addWidget(orderBox_, 0, 3);
    choices->addWidget(labelFor(QStringLiteral("&N:"), countBox_), 0, 4);
    choices->addWidget(countBox_, 0, 5);
    choices->addWidget(labelFor(QStringLiteral("Spee&d:"), speedSlider_), 0, 6);
    choices->addWidget(speedSlider_, 0, 7);
    choices->addWidget(speedLabel_, 0, 8);
    choices->setColumnStretch(7, 1);
    choices->addLayout(raceRow, 1, 0, 1, 9);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {restartButton_, backButton_, playButton_, stepButton_, endButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(pictureButton_);
    buttons->addWidget(cancelSaveButton_);
    buttons->addWidget(stepsButton_);

    lanesArea_ = new QWidget;
    lanesLayout_ = new QVBoxLayout(lanesArea_);
    lanesLayout_->setContentsMargins(0, 0, 0, 0);
    stepsList_ = new QListWidget;
    stepsList_->setObjectName(QStringLiteral("stepsList"));
    stepsList_->setAccessibleName(QStringLiteral("Steps in words"));
    stepsList_->setSelectionMode(QAbstractItemView::SingleSelection);
    stepsList_->setWordWrap(true);
    stepsList_->setMinimumWidth(300);
    currentStep_ = new QLabel;
    currentStep_->setObjectName(QStringLiteral("currentStep"));
    currentStep_->setAccessibleName(QStringLiteral("Current step"));
    currentStep_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    currentStep_->setFocusPolicy(Qt::TabFocus);
    // A race shows its lanes across the whole width, without the steps.
    stepsColumn_ = new QWidget;
    auto* stepsColumn = new QVBoxLayout(stepsColumn_);
    stepsColumn->setContentsMargins(0, 0, 0, 0);
    stepsColumn->addWidget(labelFor(QStringLiteral("Ste&ps in words:"), stepsList_));
    stepsColumn->addWidget(stepsList_, 1);
    stepsColumn->addWidget(currentStep_);
    const auto swatch = [](const QColor& colour, const char* mark) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), QString::fromUtf8(mark));
    };
    auto* legend = new QLabel(swatch(BarsView::comparedColour(), "\u25a0") + QStringLiteral(" compared &nbsp; ") +
                              swatch(BarsView::writtenColour(), "\u25a0") + QStringLiteral(" written &nbsp; ") +
                              swatch(BarsView::heldColour(), "\u25bc - -") +
                              QStringLiteral(" held: the pivot, the smallest so far, the value inserted &nbsp; ") +
                              swatch(BarsView::bandColour(), "\u25ac") + QStringLiteral(" finished or worked on"));
    legend->setObjectName(QStringLiteral("legend"));
    legend->setAccessibleName(QStringLiteral("Legend"));
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(lanesArea_, 1);
    pictureColumn->addWidget(legend);
    auto* middle = new QHBoxLayout;
    middle->addLayout(pictureColumn, 3);
    middle->addWidget(stepsColumn_, 1);

    status_ = new QLabel;
    status_->setAccessibleName(QStringLiteral("Status"));
    status_->setObjectName(QStringLiteral("status"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(status_);

    const auto rebuild = [this] { newRun(); };
    connect(sortBox_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(orderBox_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(countBox_, &QSpinBox::valueChanged, this, rebuild);
    connect(raceBox_, &QCheckBox::toggled, this, rebuild);
    for (QCheckBox* box : raceSortBoxes_)
        connect(box, &QCheckBox::toggled, this, [this] {
            if (racing())
                newRun();
        });
    connect(raceByBox_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(speedSlider_, &QSlider::valueChanged, this, [this] { refresh(); });
    connect(restartButton_, &QPushButton::clicked, this, &WatchWindow::restart);
    connect(backButton_, &QPushButton::clicked, this, &WatchWindow::stepBack);
    connect(playButton_, &QPushButton::clicked, this, &WatchWindow::togglePlay);
    connect(stepButton_, &QPushButton::clicked, this, &WatchWindow::stepForward);
    connect(endButton_, &QPushButton::clicked, this, &WatchWindow::toEnd);
    connect(pictureButton_, &QPushButton::clicked, this, &WatchWindow::askForPicture);
    connect(stepsButton_, &QPushButton::clicked, this, &WatchWindow::askForSteps);
    connect(cancelSaveButton_, &QPushButton::clicked, this, &WatchWindow::cancelSaving);
    connect(saver_, &FileSaver::busyChanged, cancelSaveButton_, &QWidget::setVisible);

    const std::pair<Qt::Key, void (WatchWindow::*)()> keys[] = {
        {Qt::Key_Space, &WatchWindow::togglePlay}, {Qt::Key_Right, &WatchWindow::stepForward},
        {Qt::Key_Left, &WatchWindow::stepBack},    {Qt::Key_End, &WatchWindow::toEnd},
        {Qt::Key_Home, &WatchWindow::restart},
    };
    for (const auto& [key, slot] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, slot);
}

void WatchWindow::loadData(const std::optional<std::string>& path) {
    std::string name = data::kDataFileName;
    std::string folder;
    std::string where;
    try {
        folder = services_.programFolder();
        if (path) {
            const std::filesystem::path absolute = std::filesystem::absolute(*path);
            where = absolute.string();
            name = absolute.filename().string();
            folder = absolute.parent_path().string();
            data::loadDataFileAt(services_, data_, [&where] { return where; });
            dataPath_ = where;
        } else {
            dataPath_ = data::dataFilePath(services_);
            data::loadDataFile(services_, data_);
        }
        dataLoaded_ = true;
    } catch (const platform::Error& error) {
        services_.closeFile(data::kDataFileNumber);
        services_.messageBox(data::loadFailureMessage(error.description(), name, platform::readableText(folder)),
                             platform::MessageIcon::Critical, platform::kMessageTitle);
    } catch (const std::bad_alloc&) {
        services_.closeFile(data::kDataFileNumber);
        services_.messageBox(
            data::loadFailureMessage(platform::outOfMemoryError().description(), name, platform::readableText(folder)),
            platform::MessageIcon::Critical, platform::kMessageTitle);
    }
    // The data file's order needs as many values as the run takes; the other
    // arrangements need none.
    auto* model = qobject_cast<QStandardItemModel*>(orderBox_->model());
    if (model)
        model->item(run::kRandomOrder)->setEnabled(dataLoaded_ && data_.DataCount > 0);
    if ((!dataLoaded_ || data_.DataCount == 0) && orderBox_->currentIndex() == run::kRandomOrder) {
        const QSignalBlocker quiet(orderBox_);
        orderBox_->setCurrentIndex(run::kAscendingOrder);
    }
    newRun();
}

bool WatchWindow::racing() const { return raceBox_->isChecked() && raceSorts().size() >= 2; }

std::vector<int16_t> WatchWindow::raceSorts() const {
    std::vector<int16_t> sorts;
    for (size_t i = 0; i < raceSortBoxes_.size(); ++i)
        if (raceSortBoxes_[i]->isChecked())
            sorts.push_back(static_cast<int16_t>(i));
    return sorts;
}

void WatchWindow::newRun() {
    timer_.stop();
    credit_ = 0;
    const auto order = static_cast<int16_t>(orderBox_->currentIndex());
    const int32_t most = order == run::kRandomOrder ? std::min(kMostValues, data_.DataCount) : kMostValues;
    {
        const QSignalBlocker quiet(countBox_);
        countBox_->setMaximum(std::max(1, most));
    }
    const int32_t N = countBox_->value();
    for (Lane& lane : lanes_)
        delete lane.box;
    lanes_.clear();
    if (order == run::kRandomOrder && data_.DataCount < N) {
        status_->setText(dataLoaded_ ? QStringLiteral("The data file holds too few values for this count.")
                                     : QStringLiteral("The data file could not be read: choose another arrangement."));
        refresh();
        return;
    }
    const std::vector<int32_t> input = startingValues(order, N, data_);
    const std::vector<int16_t> sorts =
        racing() ? raceSorts() : std::vector<int16_t>{static_cast<int16_t>(sortBox_->currentIndex())};
    // The memory for events is shared out between the lanes.
    const EventBudget budget{EventBudget{}.ahead / sorts.size(), EventBudget{}.behind / sorts.size()};
    for (const int16_t s : sorts) {
        Lane lane;
        lane.player = std::make_unique<Player>(s, input, budget);
        lane.box = new QGroupBox(sortName(s));
        lane.view = new BarsView;
        lane.view->setPlayer(lane.player.get());
        lane.view->setAccessibleName(sortName(s) + QStringLiteral(" picture"));
        lane.counters = new QLabel;
        lane.counters->setObjectName(QStringLiteral("counters"));
        lane.counters->setAccessibleName(sortName(s) + QStringLiteral(" counters"));
        lane.counters->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        lane.counters->setFocusPolicy(Qt::TabFocus);
        auto* column = new QVBoxLayout(lane.box);
        column->addWidget(lane.view, 1);
        column->addWidget(lane.counters);
        lanesLayout_->addWidget(lane.box, 1);
        lanes_.push_back(std::move(lane));
    }
    stepsList_->clear();
    for (std::string_view line : stepLines(sorts.front()))
        stepsList_->addItem(QString::fromUtf8(line.data(), static_cast<int>(line.size())));
    stepsColumn_->setVisible(!racing());
    status_->clear();
    refresh();
}

double WatchWindow::speed() const { return std::pow(10.0, speedSlider_->value() / static_cast<double>(kSpeedSteps)); }

bool WatchWindow::allFinished() const {
    for (const Lane& lane : lanes_)
        if (!lane.player->finished())
            return false;
    return !lanes_.empty();
}

void WatchWindow::refresh() {
    const bool byComparisons = racing() && raceByBox_->currentIndex() == 0;
    speedLabel_->setText(grouped(static_cast<uint64_t>(std::llround(speed()))) +
                         (byComparisons ? QStringLiteral(" comparisons a second") : QStringLiteral(" steps a second")));
    raceByBox_->setEnabled(raceBox_->isChecked());
    const bool done = allFinished();
    if (done && timer_.isActive()) {
        timer_.stop();
        emit finished();
    }
    playButton_->setText(timer_.isActive() ? QStringLiteral("&Pause") : QStringLiteral("&Play"));
    for (QPushButton* b : {playButton_, stepButton_, endButton_})
        b->setEnabled(!lanes_.empty() && !done);
    restartButton_->setEnabled(!lanes_.empty());
    backButton_->setEnabled(!racing() && !lanes_.empty());
    pictureButton_->setEnabled(!lanes_.empty());
    stepsButton_->setEnabled(lanes_.size() == 1);
    for (Lane& lane : lanes_) {
        lane.counters->setText(countersText(*lane.player));
        lane.view->update();
    }
    QString title = QStringLiteral("Pellmore Watch");
    if (!lanes_.empty()) {
        const QString what =
            racing() ? QStringLiteral("Race of %1 sorts").arg(lanes_.size()) : sortName(lanes_.front().player->sort());
        title = what + QStringLiteral(", %1 values").arg(grouped(static_cast<uint64_t>(countBox_->value()))) +
                (done ? QStringLiteral(", finished") : QString()) + QStringLiteral(" \u2013 Pellmore Watch");
    }
    setWindowTitle(title);
    if (lanes_.size() == 1) {
        const Player& p = *lanes_.front().player;
        if (p.line() >= 0)
            stepsList_->setCurrentRow(p.line());
        else
            stepsList_->setCurrentRow(-1);
        currentStep_->setText(p.finished()    ? QStringLiteral("Finished.")
                              : p.lastEvent() ? QString::fromStdString(eventWords(p.sort(), *p.lastEvent()))
                                              : QStringLiteral("Ready: press Play or Step forward."));
    } else {
        stepsList_->setCurrentRow(-1);
        currentStep_->clear();
    }
}

void WatchWindow::tick() {
    const double seconds = std::min(static_cast<double>(clock_.restart()) / 1000.0, kLongestTick);
    credit_ += speed() * seconds;
    const auto due = static_cast<uint64_t>(credit_);
    credit_ -= static_cast<double>(due);
    if (due > 0) {
        const bool byComparisons = racing() && raceByBox_->currentIndex() == 0;
        for (Lane& lane : lanes_) {
            if (byComparisons)
                lane.player->playCompares(due);
            else
                lane.player->play(due, racing());
        }
    }
    refresh();
}

void WatchWindow::togglePlay() {
    if (timer_.isActive()) {
        timer_.stop();
    } else if (!lanes_.empty() && !allFinished()) {
        credit_ = 0;
        clock_.start();
        timer_.start();
    }
    refresh();
}

void WatchWindow::stepForward() {
    timer_.stop();
    for (Lane& lane : lanes_)
        lane.player->play(1, true);
    refresh();
}

void WatchWindow::stepBack() {
    if (racing())
        return;
    timer_.stop();
    for (Lane& lane : lanes_)
        lane.player->stepBack();
    refresh();
}

void WatchWindow::toEnd() {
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
    refresh();
}

std::vector<platform::NamedFile> WatchWindow::inputs() const {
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

void WatchWindow::savePicture(const QString& path) {
    const QImage image = lanesArea_->grab().toImage();
    status_->setText(QStringLiteral("Saving the picture to %1...").arg(path));
    const auto writePng = [image](platform::ReplacingFile& file, const std::atomic<bool>&) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            throw platform::OutputError("the picture could not be made into a PNG");
        file.write(std::string_view(png.constData(), static_cast<size_t>(png.size())));
    };
    saver_->save(path, inputs(), writePng, [this, path](const QString& reason) {
        const QString message = reason.isEmpty()
                                    ? QStringLiteral("Saved the picture to %1.").arg(path)
                                    : QStringLiteral("Could not write the picture to %1: %2.").arg(path, reason);
        status_->setText(message);
        emit pictureSaved(reason.isEmpty(), message);
    });
}

void WatchWindow::askForPicture() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save the picture"), QStringLiteral("pellmore-watch.png"),
                                     QStringLiteral("PNG images (*.png)"));
    if (!path.isEmpty())
        savePicture(path);
}

void WatchWindow::saveSteps(const QString& path) {
    if (lanes_.size() != 1)
        return;
    const Player& p = *lanes_.front().player;
    std::vector<int32_t> input = startingValues(static_cast<int16_t>(orderBox_->currentIndex()), p.count(), data_);
    status_->setText(QStringLiteral("Counting the steps for %1...").arg(path));
    saver_->run([this, path, sort = p.sort(), input = std::move(input)](const std::atomic<bool>& cancel) {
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
    connect(box, &QMessageBox::finished, this, [this, path, sort, input, steps](int answer) {
        if (answer == QMessageBox::Save)
            writeSteps(path, sort, input, steps);
        else
            status_->setText(QStringLiteral("Did not save the steps."));
    });
    box->open();
}

void WatchWindow::writeSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps) {
    status_->setText(QStringLiteral("Saving %1 steps to %2...").arg(grouped(steps), path));
    const auto writeCsv = [sort, input](platform::ReplacingFile& file, const std::atomic<bool>& cancel) {
        writeStepsCsv([&file](const std::string& text) { file.write(text); }, sort, input, &cancel);
    };
    saver_->save(path, inputs(), writeCsv, [this, path, steps](const QString& reason) {
        const QString message = reason.isEmpty()
                                    ? QStringLiteral("Saved %1 steps to %2.").arg(grouped(steps), path)
                                    : QStringLiteral("Could not write the steps to %1: %2.").arg(path, reason);
        status_->setText(message);
        emit stepsSaved(reason.isEmpty(), message);
    });
}

void WatchWindow::askForSteps() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save the steps"), QStringLiteral("pellmore-watch-steps.csv"),
                                     QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty())
        saveSteps(path);
}

}  // namespace pellmore::watch::qt
