/*
 * Shows the chart of one meridian and draws its points one after another, listing each as it
 * comes. Form_Load and changeMeridian read the chart into m_points; startStepping then clears the
 * drawing and StepTimer_Timer adds a point per tick until all are shown. While a run lasts the
 * buttons are disabled, and the enabled state of Command1[2] tells the mouse and list handlers
 * whether they may act. The box currentpoint is the shared state: the steps and the choice of a
 * point fill it, and the viewer and the sound read it.
 */
#include "atlas/Circ.h"

#include "atlas/chart_files.h"
#include "atlas/meridians.h"
#include "atlas/point_entries.h"
#include "atlas/speaker_picture.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "prescription/prescription_parts.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"
#include "shared/window_parts.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kMarkerRadius = 34;  // twips
constexpr int kLabelHideMs = 4000; // the hover label goes at the hover timer's next tick
constexpr int kStartSpeed = 50;
// The step-through waits StepSpeed x 5 rounds after each point, a round being a millisecond: 250
// ms at the start speed, 5 ms at "Fast", 500 ms at "Slow".
constexpr int kStepRoundsPerSpeed = 5;
// The hover label keeps this far from the point and from the picture's right and lower edges.
constexpr int kLabelOffset = 130, kLabelEdge = 100;

// Meridian numbers start at 1, so the first chart is "M1.JPG".
QString chartPictureName(int meridianNumber) {
    return QStringLiteral("M%1.JPG").arg(meridianNumber);
}
} // namespace

Circ::Circ()
    : PointChartForm(QStringLiteral("Circ"), kMarkerRadius, {QBColor(12), QColor(255, 1, 255)},
                     {QBColor(14), QBColor(15)}) {
    setCaption(QStringLiteral("Meridians Circulation"));
    setClientSizeTwips(14400, 9540);

    Frame3d1[1] = new QGroupBox(this);
    Frame3d1[1]->setObjectName(QStringLiteral("Frame3d1_1"));
    Frame3d1[1]->setGeometry(twipsRect(120, 60, 9840, 9360));
    buildChartArea(Frame3d1[1], 120, 270, 9600, 9000);

    // A child of Picture1, so its position is in the same coordinates as the chart image and its
    // points.
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAutoFillBackground(true);
    Label1->setBackgroundRole(QPalette::ToolTipBase);
    Label1->setForegroundRole(QPalette::ToolTipText);
    Label1->setFrameShape(QFrame::Box);
    // Without this the label would take the mouse events when it lies under the pointer, and the
    // chart below would miss them.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1->hide();

    Label2 =
        NewLabel(this,
                 QStringLiteral("Click certain point for showing name in right box, and double click for "
                                "showing point anatomical picture."),
                 twipsRect(10080, 120, 4200, 720), QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    buildPointList(10080, 900, 4200, 4200);

    currentpoint = new QLineEdit(this);
    currentpoint->setObjectName(QStringLiteral("currentpoint"));
    currentpoint->setGeometry(twipsRect(10080, 5220, 3600, 345));
    Image2 = new SpeakerPicture(this, QStringLiteral("Image2"));
    Image2->setGeometry(twipsRect(13800, 5130, 480, 480));

    Frame3d1[0] = new QGroupBox(QStringLiteral("Circulate speed"), this);
    Frame3d1[0]->setObjectName(QStringLiteral("Frame3d1_0"));
    Frame3d1[0]->setGeometry(twipsRect(10080, 5760, 4200, 780));
    Label4 = NewLabel(Frame3d1[0], QStringLiteral("Slow"), twipsRect(120, 360, 540, 255),
                      QStringLiteral("Label4"));
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame3d1[0]);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(twipsRect(720, 330, 2760, 255));
    // The range keeps 101 - value between 100 and 1, so the step delay stays above zero.
    HScroll1->setRange(1, 100);
    HScroll1->setPageStep(10);
    Label5 = NewLabel(Frame3d1[0], QStringLiteral("Fast"), twipsRect(3600, 360, 540, 255),
                      QStringLiteral("Label5"));

    // The Command1 indexes do not follow the layout: they are the numbers Command1_Click switches
    // on, and setButtonsEnabled relies on "Exit" being 4.
    auto button = [this](const QString& name, const QString& caption, int left, int top) {
        return NewButton(this, name, caption, left, top, 2040, 375);
    };
    Command1[0] = button(QStringLiteral("Command1_0"), QStringLiteral("Last Meridian"), 10080, 6720);
    Command1[3] = button(QStringLiteral("Command1_3"), QStringLiteral("Next Meridian"), 12240, 6720);
    Command1[2] = button(QStringLiteral("Command1_2"), QStringLiteral("Circulate"), 10080, 7200);
    Command1[1] = button(QStringLiteral("Command1_1"), QStringLiteral("graph"), 12240, 7200);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Course Info"), 10080, 7680);
    Command1[4] = button(QStringLiteral("Command1_4"), QStringLiteral("Exit"), 12240, 7680);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kLabelHideMs);
    StepTimer = new QTimer(this);
    StepTimer->setObjectName(QStringLiteral("StepTimer"));
    // Each step starts the timer again with the current speed, so a move of the scroll bar counts
    // from the next step on.
    StepTimer->setSingleShot(true);

    setTabOrder(List1, currentpoint);
    setTabOrder(currentpoint, Image2);
    setTabOrder(Image2, HScroll1);
    setTabOrder(HScroll1, Command1[0]);
    setTabOrder(Command1[0], Command1[3]);
    setTabOrder(Command1[3], Command1[2]);
    setTabOrder(Command1[2], Command1[1]);
    setTabOrder(Command1[1], Command2);
    setTabOrder(Command2, Command1[4]);

    // `i` is captured by value; each button keeps its own index after the loop has moved on.
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[size_t(i)], &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(HScroll1, &QScrollBar::valueChanged, this, guard([this] { HScroll1_Change(); }));
    connect(Image2, &SpeakerPicture::Click, this, guard([this] { Image2_Click(); }));
    connect(Image2, &SpeakerPicture::MouseDown, this, guard([this] { Image2_MouseDown(); }));
    connect(Image2, &SpeakerPicture::MouseUp, this, guard([this] { Image2_MouseUp(); }));
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
    // Lets eventFilter see the tool tip events of the chart.
    Image1->installEventFilter(this);
    connect(StepTimer, &QTimer::timeout, this, guard([this] { StepTimer_Timer(); }));
}

void Circ::Form_Load() {
    Frame3d1[1]->setTitle(MeridianTitle(WindowSelectors.CurrentMeridianIndex));
    m_stepSpeed = kStartSpeed;
    {
        // Without the blocker the change handler would run and set the speed to 101 - 50 = 51
        // instead of 50.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setValue(kStartSpeed);
    }
    Image2->showNormalFace();
    // The shared index counts from 0, the chart's number from 1.
    m_meridianNumber = WindowSelectors.CurrentMeridianIndex + 1;
    loadChart([this] { return readMeridian(); });
}

void Circ::Form_Unload() {
    // Both timers stop before the points are dropped, so no tick works on an emptied chart.
    stopStepping();
    Timer1->stop();
    m_points = ChartPoints();
    setMarked(0);
}

QStringList Circ::readMeridian() {
    // A local copy, so that the lambda holds the number itself and not the window.
    const int n = m_meridianNumber;
    return readChart([n] { return StoredPicture(chartPictureName(n)); },
                     ChartFiles::meridianCoordinateName(n), ChartFiles::meridianPointListName(n),
                     ChartFiles::PointCodes::Body);
}

void Circ::Command1_Click(int Index) {
    // The destructor resets the source on every way out of the method, after the action has run
    // and also when it throws.
    struct BackToPrescription {
        ~BackToPrescription() { CurrentPrescription.PrescriptionSource = 0; }
    } afterwards;
    switch (Index) {
    case 0:
        changeMeridian(-1);
        break;
    case 1:
        openViewer();
        break;
    case 2:
        WindowSelectors.NewLine = QStringLiteral("\r\n");
        setMarked(1);
        startStepping();
        break;
    case 3:
        changeMeridian(+1);
        break;
    case 4:
        // The run ends before the window unloads, so no pending step draws on it afterwards.
        stopStepping();
        clearDrawing();
        Unload();
        break;
    default:
        break;
    }
}

// Moves to a neighbouring meridian and draws it from its first point. The old run is stopped and
// the buttons disabled before anything is replaced, so neither a tick nor a click meets a
// half-changed chart.
void Circ::changeMeridian(int step) {
    stopStepping();
    setButtonsEnabled(false);
    List1->clear();
    currentpoint->clear();
    Label1->hide();
    hoverOff();
    WindowSelectors.CurrentMeridianIndex =
        qint16(SteppedMeridianIndex(WindowSelectors.CurrentMeridianIndex, step));
    m_meridianNumber = WindowSelectors.CurrentMeridianIndex + 1;
    Frame3d1[1]->setTitle(MeridianTitle(WindowSelectors.CurrentMeridianIndex));
    clearDrawing();
    QStringList faults;
    {
        HourglassCursor wait;
        faults = readMeridian();
    }
    // Shown after the block above has ended, so the hourglass is gone while the message waits for
    // an answer.
    if (!faults.isEmpty()) showMissingData(faults);
    // Runs after faults too: with no points read, the first step ends the run at once and enables
    // the buttons again.
    startStepping();
}

void Circ::setButtonsEnabled(bool enabled) {
    // Taken before any button changes, because disabling the focused one moves the focus.
    QWidget* focused = focusWidget();
    const bool buttonFocused = std::find(Command1.begin(), Command1.begin() + 4, focused) !=
                                   Command1.begin() + 4 ||
                               focused == Command2;
    // changeMeridian disables the buttons and startStepping does so again. The second time the
    // focus is already elsewhere, and this test keeps the button remembered the first time.
    if (!enabled && buttonFocused) m_focusedButton = focused;
    for (int i = 0; i <= 3; ++i)
        Command1[size_t(i)]->setEnabled(enabled);
    Command2->setEnabled(enabled);
    // A disabled button hands the focus on to "Exit"; a keyboard user gets the button back that
    // started the drawing, unless the focus has gone elsewhere meanwhile.
    if (enabled && m_focusedButton && focusWidget() == Command1[4]) m_focusedButton->setFocus();
    if (enabled) m_focusedButton = nullptr;
}

int Circ::stepDelayMs(int stepSpeed) {
    return stepSpeed * kStepRoundsPerSpeed;
}

void Circ::startStepping() {
    // Drops a tick still pending from an earlier run, which would otherwise add a point to the new
    // one.
    stopStepping();
    setButtonsEnabled(false);
    clearDrawing();
    List1->clear();
    Label1->hide();
    m_step = 0;
    m_stepping = true;
    setCursor(Qt::BusyCursor);
    // Called directly, so the first point appears without a delay.
    StepTimer_Timer();
}

void Circ::StepTimer_Timer() {
    if (!m_stepping) return;
    // m_step is the number of points drawn so far, and points count from 1. With 3 points, calls
    // one to three draw them and the fourth ends the run, so the last point also gets its full
    // delay before the buttons return.
    if (m_step >= m_points.count()) {
        stopStepping();
        setButtonsEnabled(true);
        return;
    }
    ++m_step;
    drawMarker(m_points.position(m_step), false);
    List1->addItem(ChartListItem(m_step, m_points.entry(m_step)));
    List1->scrollToBottom();
    currentpoint->setText(m_points.entry(m_step));
    StepTimer->start(stepDelayMs(m_stepSpeed));
}

// Can be called at any time, also when nothing runs. It leaves the buttons as they are; a caller
// that wants them back enables them itself.
void Circ::stopStepping() {
    StepTimer->stop();
    if (!m_stepping) return;
    m_stepping = false;
    unsetCursor();
}

void Circ::openViewer() {
    // The code comes from the text in the box, so an entry typed there counts as much as a chosen
    // point.
    const QString code = currentCode();
    if (code.isEmpty()) {
        MsgBox(PleaseSelectPointMessage(), vbInformation);
        return;
    }
    OpenAtlasPointViewer(code);
}

QString Circ::currentCode() const {
    return PointCodeOf(currentpoint->text().trimmed());
}

void Circ::Command2_Click() {
    Help::show(PointHelpFile(), Help::Key, MeridianCourseKeyword(m_meridianNumber));
}

void Circ::HScroll1_Change() {
    // The bar runs from "Slow" to "Fast" while the speed is a waiting time, hence the reversal:
    // value 1 gives 100 (500 ms a step), value 100 gives 1 (5 ms).
    m_stepSpeed = 101 - HScroll1->value();
}

void Circ::Image1_MouseDown(int x, int y) {
    // A disabled "Circulate" button means that a run is still drawing; the chart takes no clicks
    // until it is over.
    if (!Command1[2]->isEnabled()) return;
    if (!FirstPointInReach(m_points, {x, y})) return;
    // The point under the pointer is the current one, then the viewer opens once for it.
    Image1_MouseMove(x, y);
    Command1_Click(1);
}

void Circ::Image1_MouseMove(int x, int y) {
    if (!Command1[2]->isEnabled()) return;
    // Points count from 1, and 0 means none is near enough.
    const int i = FirstPointInReach(m_points, {x, y});
    if (!i) {
        hoverOff();
        return;
    }
    choosePoint(i, true);
    Label1->setText(QStringLiteral(" ") + m_points.entry(i));
    Label1->adjustSize();
    const int w = pxToTwips(Label1->width()), h = pxToTwips(Label1->height());
    const QPoint at = m_points.position(i);
    const QRect picture(Image1->x(), Image1->y(), Image1->width(), Image1->height());
    const int right = pxToTwips(picture.x() + picture.width()) - kLabelEdge;
    const int bottom = pxToTwips(picture.y() + picture.height()) - kLabelEdge;
    // The label goes right of the point, or left of the pointer where it would pass the limit.
    // With a limit of 9500, a point at 8600 and a label 1000 wide, 8600 + 130 + 1000 = 9730 is too
    // far, so with the pointer at 8610 the label starts at 7480.
    const int left = at.x() + kLabelOffset + w > right ? x - w - kLabelOffset : at.x() + kLabelOffset;
    // Near the lower edge the label's foot is put at the height of the pointer.
    const int top = at.y() + kLabelOffset + h > bottom ? y - h : at.y() + kLabelOffset;
    // The placing is worked out in twips, the unit of the point positions, and turned into pixels
    // only here.
    Label1->move(twipsToPx(left), twipsToPx(top));
    Label1->raise();
    Label1->show();
    // A running timer is not started again, so moving the mouse does not prolong the wait: a label
    // that comes 3 seconds into the interval goes after 1 more.
    if (!Timer1->isActive()) Timer1->start();
}

bool Circ::eventFilter(QObject* watched, QEvent* event) {
    // The chart's tool tip names the point only once the hover label, which names it too, is gone.
    if (watched == Image1 && event->type() == QEvent::ToolTip && Label1->isVisible()) return true;
    return PointChartForm::eventFilter(watched, event);
}

void Circ::showCurrentPoint(const QString& entry) {
    // The box is where currentCode and Image2_Click take the point from.
    currentpoint->setText(entry);
}

void Circ::Image2_Click() {
    PlayPointSound(currentpoint->text());
}

void Circ::Image2_MouseDown() {
    Image2->showPressedFace();
}

void Circ::Image2_MouseUp() {
    Image2->showNormalFace();
}

void Circ::List1_Click() {
    if (!Command1[2]->isEnabled()) return;
    // 0 when the list gives no point, as with the chart.
    const int i = listedPoint();
    if (!i) return;
    choosePoint(i, false);
    // currentCode reads the box, so the point has to be chosen before its code is taken.
    WindowSelectors.CurrentPointCode = currentCode();
}

void Circ::List1_DblClick() {
    // Takes the same way as the "graph" button, with its message when no point is current.
    if (Command1[2]->isEnabled()) Command1_Click(1);
}

void Circ::Timer1_Timer() {
    // The label goes at the tick after it came; with no label the timer rests.
    if (Label1->isVisible()) Label1->hide();
    // Stopped, so that the next hover finds the timer at rest and starts a full interval.
    Timer1->stop();
}
