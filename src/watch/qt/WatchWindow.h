// SPDX-License-Identifier: MIT
// pellmore-watch's window: the choices of a run, the picture with its
// counters and steps in words, and the controls that play it. A race shows
// two to five sorts on the same input, one lane each, paced alike. Made for
// a classroom: it opens within the screen, the lanes scroll, the steps
// panel folds away, F11 fills the screen and Ctrl +/- zooms the picture.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataSet.h"
#include "platform/OutputFile.h"
#include "platform/Services.h"
#include "watch/Input.h"
#include "watch/Player.h"
#include "watch/Sound.h"
#include "watch/qt/FileSaver.h"
#include "watch/qt/Handout.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace pellmore::ui {
class Announcement;
}

namespace pellmore::watch::qt {

class BarsView;
class SoundOutput;

// The arrangement box's last entry: the values a student typed.
inline constexpr int16_t kOwnValuesOrder = kWatchArrangementCount;

// What the window starts with; own values, when given, in place of the
// order and count.
struct StartChoice {
    int16_t sort = 4;
    int16_t order = kShuffled;
    int32_t count = 20;
    std::vector<int32_t> ownValues;  // SortValues(1..N), slot 0 unused; none when only slot 0 or empty
};

// What the lanes show: one sort, or a race of two to five, and what a race
// is paced by. The window builds its lanes from it and nothing else.
struct RunMode {
    std::vector<int16_t> sorts;
    Unit pace = Unit::comparisons;
    bool race() const { return sorts.size() > 1; }
};

class WatchWindow : public QWidget {
    Q_OBJECT
public:
    // The window is ready once loadData() has run.
    explicit WatchWindow(platform::Services& services, StartChoice choice = {});
    ~WatchWindow() override;

    // Reads the data file (Pellmore.dat beside the program, or path) and
    // sets up the first run; a failure shows the loader's three-line message
    // and leaves only the arrangements that need no data file.
    void loadData(const std::optional<std::string>& path);

    // Saving runs off the GUI thread, whole or not at all, and never onto
    // the data file, a folder, a named pipe or a device.
    // savePicture writes the picture as an A4 handout in PNG at dpi;
    // pictureSaved tells how it went.
    void savePicture(const QString& path, int dpi = 96);
    // A handout picture as each pass begins and at the end, numbered from
    // path: name-001.png, name-002.png, ...; picturesSaved tells how it went.
    void savePassPictures(const QString& path, int dpi);
    // Writes the run's steps as CSV, after asking when they are more than
    // kAskAboveSteps; stepsSaved tells how it went.
    static constexpr uint64_t kAskAboveSteps = 1'000'000;
    void saveSteps(const QString& path);
    // Stops the saving in hand; the files it would write stay as they were.
    void cancelSaving();
    bool isSaving() const;

    // The lanes: one, or one per sort in a race.
    int laneCount() const { return static_cast<int>(lanes_.size()); }
    const Player& lanePlayer(int lane) const { return *lanes_.at(static_cast<size_t>(lane)).player; }
    // A lane's place at the finish, 1 for the first; 0 while it runs.
    int lanePlace(int lane) const { return lanes_.at(static_cast<size_t>(lane)).place; }
    const RunMode& mode() const { return mode_; }
    bool isPlaying() const { return timer_.isActive(); }
    // Units a second: steps, or in a race what it is paced by.
    double speed() const;
    // The picture's zoom, 1 at the start.
    double zoom() const { return zoom_; }

signals:
    void pictureSaved(bool ok, const QString& message);
    void stepsSaved(bool ok, const QString& message);
    void picturesSaved(bool ok, const QString& message);
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Lane {
        std::unique_ptr<Player> player;
        QGroupBox* box = nullptr;
        BarsView* view = nullptr;
        QLabel* counters = nullptr;
        int place = 0;
    };

    void buildControls();
    QGridLayout* buildChoices();
    QHBoxLayout* buildWhatRow();
    QHBoxLayout* buildRaceRow();
    QHBoxLayout* buildSpeedRow();
    QHBoxLayout* buildStepButtons();
    QWidget* buildPicture();
    QWidget* buildStepsPanel();
    void nameControls();
    void connectControls();
    void addShortcuts();
    void fitToScreen();

    RunMode chosenMode() const;
    void sortBoxesChanged();
    void takeOwnValues();
    // The starting values of the arrangement chosen, N of them.
    std::vector<int32_t> inputValues(int32_t N) const;
    void newRun();
    void refresh();
    void refreshLanes();
    void refreshSteps();
    void tick();
    void togglePlay();
    void stepForward();
    void stepBack();
    void toEnd();
    void restart();
    void changeSpeed(int by);
    void setZoom(double zoom);
    void toggleFullScreen();
    void askForPicture();
    void askForPassPictures();
    int askForDpi();
    HandoutPage handoutPage() const;
    QString titleText() const;
    void askForSteps();
    void confirmSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps);
    void writeSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps);
    std::vector<platform::NamedFile> inputs() const;
    bool allFinished() const;
    Unit stepUnit() const;
    // What a screen reader is told, through the announcement: a step at
    // once when stepped by hand, at most once a second while playing; the
    // pause and the finish with the counters.
    QString stepSpeech() const;
    void tellStep();
    void tellStepWhilePlaying();
    void tellPause();
    void tellFinish();
    void soundStep();
    void soundOff(const QString& reason);

    platform::Services& services_;
    data::DataSet data_;
    bool dataLoaded_ = false;
    std::string dataPath_;  // the file the values were read from
    RunMode mode_;
    std::vector<Lane> lanes_;
    double zoom_ = 1;

    QComboBox* sortBox_ = nullptr;
    QComboBox* orderBox_ = nullptr;
    QSpinBox* countBox_ = nullptr;
    QLineEdit* valuesEdit_ = nullptr;
    std::vector<int32_t> ownValues_;
    QCheckBox* raceBox_ = nullptr;
    std::vector<QCheckBox*> raceSortBoxes_;
    QComboBox* paceBox_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QCheckBox* everyAccessBox_ = nullptr;
    QCheckBox* soundBox_ = nullptr;
    QPushButton* restartButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stepButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPushButton* stepsPanelButton_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    QPushButton* passPicturesButton_ = nullptr;
    QPushButton* stepsButton_ = nullptr;
    QPushButton* cancelSaveButton_ = nullptr;
    QScrollArea* lanesScroll_ = nullptr;
    QWidget* lanesArea_ = nullptr;
    QVBoxLayout* lanesLayout_ = nullptr;
    QLabel* legend_ = nullptr;
    QWidget* stepsPanel_ = nullptr;
    QListWidget* stepsList_ = nullptr;
    QLabel* currentStep_ = nullptr;
    QLabel* status_ = nullptr;
    ui::Announcement* announcement_ = nullptr;
    SoundOutput* sound_ = nullptr;
    Pitch pitch_{0, 0};  // the run's values to the tones' pitches
    QTimer tellTimer_;   // while playing, the time till the next step may be told
    bool tellPending_ = false;
    bool wasFinished_ = false;
    QTimer timer_;
    QElapsedTimer clock_;
    double credit_ = 0;  // units owed to the speed since the last tick

    FileSaver* saver_ = nullptr;
};

}  // namespace pellmore::watch::qt
