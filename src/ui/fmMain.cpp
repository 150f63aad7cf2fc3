// SPDX-License-Identifier: MIT
#include "ui/fmMain.h"

#include <iterator>
#include <limits>
#include <utility>

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "data/Loader.h"
#include "platform/Numbers.h"
#include "platform/qt/Twips.h"
#include "run/GoCommand.h"
#include "run/TextShape.h"
#include "ui/HandlerGuard.h"
#include "ui/Logo.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/EnterClicks.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/SelectionOnlyWithFocus.h"

namespace pellmore::ui {

using platform::qt::markControl;
using platform::qt::twipsRect;
using widgets::fitTogether;
using widgets::sansSerif;
using widgets::shrinkToFit;

namespace {

// Point sizes: the small one is where the captions, buttons, options and output boxes start, and
// fitTogether works from it again for the captions and options; the other is set on the window
// itself.
constexpr double kSmallFont = 8.25;
constexpr double kWindowFont = 12;
// The Tag carried by the count box, Go, Read about it and the sort frame with its options. Exit,
// the time box and the start-order options have an empty Tag.
constexpr const char* kFreeze = "freeze";
const QColor kBlue(0, 0, 255);

// Names a new control, gives it its Tag, font and place (in twips).
template <class W>
W* made(W* widget, const char* name, const char* tag, double fontSize, int left, int top, int width, int height) {
    markControl(widget, name, tag);
    // A size of 0 sets no font, so the control follows its parent: the count and time boxes get
    // the window's 12 points this way.
    if (fontSize > 0)
        widget->setFont(sansSerif(fontSize));
    // The place counts from the parent's corner, so an option's left and top are measured inside
    // its frame. At 96 dots per inch 15 twips make a pixel: a button 1335 wide is 89 pixels.
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, Qt::Alignment align, int left, int top,
                  int width, int height) {
    auto* label = made(new QLabel(QString::fromUtf8(caption), parent), name, "", kSmallFont, left, top, width, height);
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QPlainTextEdit* makeOutputBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = made(new QPlainTextEdit(parent), name, "", kSmallFont, left, top, 8295, 1095);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A click gives the box the focus, so its text can be selected and copied, but Tab passes it
    // by.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, const char* tag, int left, int top) {
    auto* button =
        made(new QPushButton(QString::fromUtf8(caption), parent), name, tag, kSmallFont, left, top, 1335, 375);
    button->setAutoDefault(false);
    widgets::clickOnEnter(button);
    return button;
}

QRadioButton* makeOption(QWidget* frame, const char* name, int16_t index, const QString& caption, const char* tag,
                         int left, int top, int width, int height) {
    auto* option = made(new QRadioButton(caption, frame), name, tag, kSmallFont, left, top, width, height);
    // The same number is the option's id in its button group, and the id is what the toggle
    // handlers get.
    option->setProperty("Index", index);
    return option;
}

}  // namespace

// An output box as a run sees it: it tells the window each text the run
// writes, for the window to announce.
template <class Box>
class fmMain::Noting : public Box {
public:
    using Box::Box;
    void setText(const std::string& text) override {
        Box::setText(text);
        if (written)
            written(text);
    }
    std::function<void(const std::string&)> written;
};

// The window owns the widgets, while services is kept by reference and must outlive it.
// Construction makes and wires the controls only; the data, the prompt and the first selected
// option wait for Form_Load.
fmMain::fmMain(platform::Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    setAccessibleRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("fmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pellmore"));
    setWindowIcon(programIcon());
    setFont(sansSerif(kWindowFont));
    // The window's background takes the button face colour, and child controls inherit the changed
    // palette.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // The client area, without the frame: 589 x 460 pixels at 96 dots per inch.
    resize(twipsRect(0, 0, 8835, 6900).size());

    // The order matters: connectHandlers uses the buttons, both option groups and the bound count
    // box made here.
    createControls();
    connectHandlers();
}

// Created in tab order, so Qt's focus chain follows it; a frame comes just
// before its members, and frames and labels never take the focus.
void fmMain::createControls() {
    tbNumIntegers = made(new QLineEdit(this), "tbNumIntegers", kFreeze, 0, 2340, 1920, 1815, 360);
    tbNumIntegers->setAlignment(Qt::AlignCenter);
    tbNumIntegers->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own

    btnGo = makeButton(this, "btnGo", "&Go", kFreeze, 2580, 2400);

    frmSortType = made(new QGroupBox(QStringLiteral("Sort Type"), this), "frmSortType", kFreeze, kSmallFont, 720, 1320,
                       1335, 2175);
    optSortGroup_ = new QButtonGroup(this);
    for (int16_t i = 0; i < sort::kSortCount; ++i) {
        const auto caption = QString::fromUtf8(sort::kCatalogue[i].optionCaption);
        optSort[i] = makeOption(frmSortType, "optSort", i, caption, kFreeze, 120, 360 + 330 * i, 1095, 255);
        optSortGroup_->addButton(optSort[i], i);
        selectBeforeFocusOnAccessKey(optSort[i]);
    }

    btnRead = makeButton(this, "btnRead", "&Read about it", kFreeze, 4470, 2400);
    btnRead->setFocusPolicy(Qt::ClickFocus);
    btnExit = makeButton(this, "btnExit", "E&xit", "", 4470, 3120);
    btnExit->setFocusPolicy(Qt::ClickFocus);

    tbTime = made(new QLineEdit(this), "tbTime", "", 0, 2340, 3120, 1815, 360);
    tbTime->setReadOnly(true);
    tbTime->setAlignment(Qt::AlignCenter);
    tbTime->setFocusPolicy(Qt::ClickFocus);
    QPalette timeColours = tbTime->palette();
    timeColours.setColor(QPalette::Base, timeColours.color(QPalette::Button));
    timeColours.setColor(QPalette::Text, kBlue);
    tbTime->setPalette(timeColours);
    widgets::showSelectionOnlyWithFocus(tbTime);

    Label1 = makeLabel(this, "Label1", "Time taken (secs)", Qt::AlignHCenter, 2580, 2880, 1335, 255);
    Label2 = makeLabel(this, "Label2", "Number of integers to sort", Qt::AlignHCenter, 2640, 1440, 1215, 495);
    tbBefore = makeOutputBox(this, "tbBefore", 240, 3960);
    tbAfter = makeOutputBox(this, "tbAfter", 240, 5640);
    Label3 =
        makeLabel(this, "Label3", "Before sorting (up to first 100 integers)", Qt::AlignLeft, 240, 3720, 2775, 255);
    label4 = makeLabel(this, "label4", "After sorting (up to first 100 integers)", Qt::AlignLeft, 240, 5400, 6015, 255);
    lblMaxInteger = makeLabel(this, "lblMaxInteger", "", Qt::AlignLeft, 4200, 1920, 1815, 375);

    auto* logo = new Logo(this);
    setAccessibleRole(logo, QAccessible::Graphic);
    Picture1 = made(logo, "Picture1", "", 0, 120, 120, 855, 855);
    Picture1->setFocusPolicy(Qt::StrongFocus);  // a picture box is in the tab order

    // The title has a face of its own and one line, so it is fitted once, in that face.
    Label5 = made(new QLabel(QStringLiteral("Pellmore"), this), "Label5", "", 0, 1080, 120, 2655, 855);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setFont(QFont(QStringLiteral("Brush Script MT"), 48, QFont::Normal, true));
    shrinkToFit(Label5);
    Label6 = makeLabel(this, "Label6", "J.Quillfeather Aug 2004", Qt::AlignHCenter, 7320, 120, 1335, 495);

    Frame1 = made(new QGroupBox(QStringLiteral("Start with integers in ..."), this), "Frame1", "", kSmallFont, 6240,
                  2040, 1935, 1455);
    OptUseGroup_ = new QButtonGroup(this);
    using run::kAscendingOrder, run::kDescendingOrder, run::kRandomOrder;
    OptUse[kRandomOrder] =
        makeOption(Frame1, "OptUse", kRandomOrder, QStringLiteral("random order"), "", 120, 240, 1455, 420);
    OptUse[kDescendingOrder] =
        makeOption(Frame1, "OptUse", kDescendingOrder, QStringLiteral("descending order"), "", 120, 960, 1575, 420);
    OptUse[kAscendingOrder] =
        makeOption(Frame1, "OptUse", kAscendingOrder, QStringLiteral("ascending order"), "", 120, 600, 1455, 420);
    for (int16_t i = 0; i < run::kWindowOrderCount; ++i)
        OptUseGroup_->addButton(OptUse[i], i);
    // A screen reader lists the options in stacking order: as on screen,
    // ascending above descending. The tab order stays as created.
    OptUse[kDescendingOrder]->raise();

    fittedCaptions_ = {Label1, Label2, Label3, label4, lblMaxInteger, Label6};
    fittedCaptions_.insert(fittedCaptions_.end(), std::begin(optSort), std::end(optSort));
    fittedCaptions_.insert(fittedCaptions_.end(), std::begin(OptUse), std::end(OptUse));
    fitTogether(fittedCaptions_, kSmallFont);

    // The boxes are named after the labels above them, as a screen reader
    // tells them; the other controls are named by their captions.
    tbNumIntegers->setAccessibleName(Label2->text());
    tbTime->setAccessibleName(Label1->text());
    tbBefore->setAccessibleName(Label3->text());
    tbAfter->setAccessibleName(label4->text());
    Picture1->setAccessibleName(QStringLiteral("Pellmore logo"));
    // Each label tells a screen reader which box it names; the range prompt
    // is the count box's too, and its description once set.
    Label1->setBuddy(tbTime);
    Label2->setBuddy(tbNumIntegers);
    Label3->setBuddy(tbBefore);
    label4->setBuddy(tbAfter);
    lblMaxInteger->setBuddy(tbNumIntegers);
    announcement_ = new Announcement(this);

    tbNumIntegersBox_ = &window_.bind<platform::qt::QtLineBox>(tbNumIntegers);
    tbTimeBox_ = &window_.bind<Noting<platform::qt::QtLineBox>>(tbTime);
    tbBeforeBox_ = &window_.bind<Noting<platform::qt::QtMultiLineBox>>(tbBefore);
    tbAfterBox_ = &window_.bind<platform::qt::QtMultiLineBox>(tbAfter);
    lblMaxIntegerLabel_ = &window_.bind<platform::qt::QtLabel>(lblMaxInteger);
    for (int i = 0; i < sort::kSortCount; ++i)
        optSortOption_[i] = &window_.bind<platform::qt::QtOption>(optSort[i]);
    for (int i = 0; i < run::kWindowOrderCount; ++i)
        OptUseOption_[i] = &window_.bind<platform::qt::QtOption>(OptUse[i]);
}

// Each click, toggle and focus callback goes through handle, because Qt does not support an
// exception leaving a slot and passing through its event loop.
void fmMain::connectHandlers() {
    connect(btnGo, &QPushButton::clicked, this, [this] { handle([this] { btnGo_Click(); }); });
    connect(btnRead, &QPushButton::clicked, this, [this] { handle([this] { btnRead_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { handle([this] { btnExit_Click(); }); });
    // On the toggle, so a selection from code runs the handler too.
    connect(optSortGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Changing the selection toggles two options: going from 0 to 2 reports 0 as off and 2 as
        // on. Acting only on the one switched on runs the handler once, with the new index.
        if (checked)
            handle([this, id] { optSort_Click(static_cast<int16_t>(id)); });
    });
    connect(OptUseGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            handle([this, id] { OptUse_Click(static_cast<int16_t>(id)); });
    });
    tbNumIntegers->installEventFilter(this);
    // The filter's FocusIn case leads to the same handler. Running it twice does no harm: it
    // empties the same boxes and selects the same text.
    tbNumIntegersBox_->setFocusHandler([this] { handle([this] { tbNumIntegers_GotFocus(); }); });
}

void fmMain::handle(const std::function<void()>& handler) { runGuarded(services_, handler); }

bool fmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tbNumIntegers)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back from another window or a popup menu is no move of the
        // focus inside this window, and keeps the results on screen.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        swallowingClick_ = reason == Qt::MouseFocusReason;
        // A screen reader hears the box's name and range with the
        // selection, not the selection alone.
        const QuietCaret quiet(tbNumIntegers);
        handle([this] { tbNumIntegers_GotFocus(); });
        break;
    }
    case QEvent::FocusOut:
        swallowingClick_ = false;
        break;
    case QEvent::MouseButtonPress:
        // Only the primary button's click would undo the selection; a
        // middle-click pastes and a right-click opens the menu as usual.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            swallowingClick_ = false;
        [[fallthrough]];
    case QEvent::MouseMove:
        if (swallowingClick_)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (swallowingClick_) {
            swallowingClick_ = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void fmMain::Form_Load() {
    // setUpWindow is handed over rather than called here, since it needs the DataCount that
    // loading puts into dataSet.
    data::loadUnderTrap(services_, window_, dataSet, [this] { setUpWindow(); });
}

void fmMain::setUpWindow() {
    lblMaxIntegerLabel_->setCaption("Enter a number between 1 and " + platform::decimalText(dataSet.DataCount));
    fitTogether(fittedCaptions_, kSmallFont);  // the prompt is known only now
    tbNumIntegers->setAccessibleDescription(lblMaxInteger->text());
    SortType = sort::kNoSortType;
    OptUseOption_[run::kRandomOrder]->select();  // runs OptUse_Click(0)
}

void fmMain::btnGo_Click() {
    const run::GoControls controls{
        *tbNumIntegersBox_, *tbBeforeBox_, *tbAfterBox_, *tbTimeBox_, optSortControl(0), window_,
    };
    // An accepted run first writes the before box. Its status is announced
    // then, at once and ahead of the hundreds of text changes the previews
    // make, which a screen reader may drop: the window cannot answer a
    // screen reader's questions until the routine ends, so the text goes
    // with the announcement's events. The time is announced once the run is
    // over.
    bool started = false;
    tbBeforeBox_->written = [this, &started](const std::string&) {
        if (!std::exchange(started, true))
            announcement_->announceNow(QString::fromStdString(std::string(sort::catalogueRow(SortType).statusText)));
    };
    std::string time;
    tbTimeBox_->written = [&time](const std::string& text) { time = text; };
    const auto stopNoting = qScopeGuard([this] { tbBeforeBox_->written = tbTimeBox_->written = nullptr; });
    run::runGoCommand(services_, controls, *this);
    if (!time.empty())
        announcement_->announce(QStringLiteral("Sorted in %1 seconds. %2 holds the sorted values.")
                                    .arg(QString::fromStdString(time), label4->text()));
}

void fmMain::btnExit_Click() { close(); }

void fmMain::optSort_Click(int16_t Index) { SortType = Index; }

void fmMain::OptUse_Click(int16_t Index) { StartOrder = Index; }

// Entering the count box starts a new round: the old results go, and the whole count is selected
// so that typing replaces it.
void fmMain::tbNumIntegers_GotFocus() {
    tbTimeBox_->setText("");
    tbBeforeBox_->setText("");
    tbAfterBox_->setText("");
    window_.repaintNow();
    tbNumIntegersBox_->setSelStart(0);
    // Counted in characters, since the size of a std::string is in bytes. For "250" the selection
    // is 3 long.
    tbNumIntegersBox_->setSelLength(run::characterCount(tbNumIntegersBox_->text()));
}

}  // namespace pellmore::ui
