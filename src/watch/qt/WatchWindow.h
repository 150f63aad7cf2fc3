// SPDX-License-Identifier: MIT
// pellmore-watch's window: the choices of a run, the picture with its
// counters and steps in words, and the controls that play it. A race shows
// two to five sorts on the same input side by side.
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
#include "watch/Player.h"
#include "watch/qt/FileSaver.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace pellmore::watch::qt {

class BarsView;

// What the window starts with.
struct StartChoice {
    int16_t sort = 4;
    int16_t order = 0;
    int32_t count = 200;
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
    // the data file, a folder, a named pipe or a device. savePicture writes
    // the picture as PNG; pictureSaved tells how it went. saveSteps writes
    // the run's steps as CSV, after asking when they are more than
    // kAskAboveSteps; stepsSaved tells how it went.
    static constexpr uint64_t kAskAboveSteps = 1'000'000;
    void savePicture(const QString& path);
    void saveSteps(const QString& path);
    // Stops the saving in hand; the files it would write stay as they were.
    void cancelSaving();
    bool isSaving() const;

    // The lanes: one, or one per sort in a race.
    int laneCount() const { return static_cast<int>(lanes_.size()); }
    const Player& lanePlayer(int lane) const { return *lanes_.at(static_cast<size_t>(lane)).player; }
    bool isPlaying() const { return timer_.isActive(); }
    // Steps (or in a race by comparisons, comparisons) a second.
    double speed() const;

signals:
    void pictureSaved(bool ok, const QString& message);
    void stepsSaved(bool ok, const QString& message);
    void finished();

private:
    struct Lane {
        std::unique_ptr<Player> player;
        QGroupBox* box = nullptr;
        BarsView* view = nullptr;
        QLabel* counters = nullptr;
    };

    void buildControls();
    void newRun();
    void refresh();
    void tick();
    void togglePlay();
    void stepForward();
    void stepBack();
    void toEnd();
    void restart();
    void askForPicture();
    void askForSteps();
    void confirmSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps);
    void writeSteps(const QString& path, int16_t sort, const std::vector<int32_t>& input, uint64_t steps);
    std::vector<platform::NamedFile> inputs() const;
    bool allFinished() const;
    bool racing() const;
    std::vector<int16_t> raceSorts() const;

    platform::Services& services_;
    data::DataSet data_;
    bool dataLoaded_ = false;
    std::string dataPath_;  // the file the values were read from
    std::vector<Lane> lanes_;

    QComboBox* sortBox_ = nullptr;
    QComboBox* orderBox_ = nullptr;
    QSpinBox* countBox_ = nullptr;
    QCheckBox* raceBox_ = nullptr;
    std::vector<QCheckBox*> raceSortBoxes_;
    QComboBox* raceByBox_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QPushButton* restartButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stepButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    QPushButton* stepsButton_ = nullptr;
    QPushButton* cancelSaveButton_ = nullptr;
    QWidget* lanesArea_ = nullptr;
    QVBoxLayout* lanesLayout_ = nullptr;
    QWidget* stepsColumn_ = nullptr;
    QListWidget* stepsList_ = nullptr;
    QLabel* currentStep_ = nullptr;
    QLabel* status_ = nullptr;

    QTimer timer_;
    QElapsedTimer clock_;
    double credit_ = 0;  // steps owed to the speed since the last tick

    FileSaver* saver_ = nullptr;
};

}  // namespace pellmore::watch::qt
