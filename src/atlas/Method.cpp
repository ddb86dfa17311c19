/*
 * Works as a once-a-second loop around one stored moment, m_time. Timer1 has runClock turn the
 * system time into stem and branch values, and showSelection then computes the points for m_mode
 * from those values and writes them to Text1. SetUpMode switches the controls to another mode and
 * ends by showing its result, so runClock has to come before it. The mode comes from the shared
 * WindowSelectors, and each successful clock reading is also copied to the shared SelectionClock.
 * A failed reading empties the boxes and, through m_clockRan, holds back the selection until a
 * later reading succeeds.
 */
#include "atlas/Method.h"

#include "atlas/chart_files.h"
#include "atlas/time_selection.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {
constexpr int kRefreshMs = 1000;

// A box is written only when its text changes, so a refresh repaints only what moved.
void showText(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}
} // namespace

// Builds the controls and connects them, but leaves the timer stopped and the mode unset; both are
// left to Form_Load.
Method::Method() : Form(QStringLiteral("Method"), Kind::MdiChild) {
    setCaption(QStringLiteral("Method to select points"));
    setClientSizeTwips(11760, 6360);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setGeometry(twipsRect(120, 120, 11520, 495));
    Label6 = NewLabel(Picture1, QString(), twipsRect(60, 60, 11400, 375), QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignCenter);
    QFont captionFont = Label6->font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() + 1);
    Label6->setFont(captionFont);

    date = NewLabel(this, QStringLiteral("Date "), twipsRect(360, 960, 660, 255), QStringLiteral("date"));
    Text2 = NewShownBox(this, QStringLiteral("Text2"), twipsRect(1080, 900, 1500, 315));
    Label1 =
        NewLabel(this, QStringLiteral("Time "), twipsRect(360, 1440, 660, 255), QStringLiteral("Label1"));
    Text3 = NewShownBox(this, QStringLiteral("Text3"), twipsRect(1080, 1380, 1500, 315));
    Label2 = NewLabel(this, QStringLiteral("Heavenly stems and Earthly branches"),
                      twipsRect(3120, 720, 4200, 255), QStringLiteral("Label2"));
    Text5 = new ShownTextBox(this, QStringLiteral("Text5"), twipsRect(3120, 960, 3600, 960));
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(twipsRect(120, 2100, 11520, 30));

    Label5 = NewLabel(this, QStringLiteral("Selecting point"), twipsRect(360, 2280, 2400, 255),
                      QStringLiteral("Label5"));
    Text1 = new ShownTextBox(this, QStringLiteral("Text1"), twipsRect(360, 2520, 5040, 3240));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(5640, 2520, 5880, 315));
    Combo1->setMaxVisibleItems(12);
    FoldedTypeAhead(Combo1);
    Frame1 = new QGroupBox(QStringLiteral("Select Syndrome"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(5640, 3000, 5880, 1440));
    Option1 = new QRadioButton(QStringLiteral("Excess Syndrome"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twipsRect(180, 300, 5580, 300));
    Option2 = new QRadioButton(QStringLiteral("Deficiency Syndrome"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twipsRect(180, 660, 5580, 300));
    Option3 =
        new QRadioButton(QStringLiteral("Excess and Deficiency Syndrome don't appear obviously"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setGeometry(twipsRect(180, 1020, 5580, 300));

    OKCommand = NewButton(this, QStringLiteral("OKCommand"), QStringLiteral("Exit"), 10080, 5880, 1455, 375);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
    connect(OKCommand, &chameleonButton::Click, this, guard([this] { OKCommand_Click(); }));
    // The activated signal comes only from a choice by the user, so filling the list and setting
    // its index in SetUpMode does not run the handler.
    connect(Combo1, &QComboBox::activated, this, guard([this] { Combo1_Change(); }));
    // Changing the choice toggles two buttons, one off and one on; only the one turned on is acted
    // on, so the selection is worked out once. Unlike the list's signal, toggled also fires when
    // code checks a button, as SetUpMode does.
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) guarded([this] { Option_Click(); });
        });
}

// The order matters: the clock is read first because SetUpMode shows a result from m_time, and the
// timer starts last, when the window is set up.
void Method::Form_Load() {
    CenterForm(*this);
    WindowSelectors.NewLine = QStringLiteral("\r\n");
    Timer1->setInterval(kRefreshMs);
    // Done here as well as in SetUpMode, because SetUpMode returns before touching these controls
    // when the mode is out of range.
    showMotherSonControls(false);
    m_clockRan = runClock();
    SetUpMode();
    Timer1->start();
}

void Method::Form_Unload() {
    Timer1->stop();
}

// The three options are children of Frame1, so hiding the frame hides them too.
void Method::showMotherSonControls(bool shown) {
    Combo1->setVisible(shown);
    Combo1->setEnabled(shown);
    Frame1->setVisible(shown);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Option1),
                       static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3)})
        w->setEnabled(shown);
}

void Method::SetUpMode() {
    const int mode = WindowSelectors.TimeSelectionMode;
    // Stored even when the mode is out of range; otherwise Timer1_Timer would see a change at
    // every tick.
    m_mode = mode;
    // Forgetting the reported file lets a missing one be reported again after the mode is set up
    // anew.
    m_missingChartFile.clear();
    if (mode < StemSelection || mode > LingGui) return; // the boxes stay as they are
    showMotherSonControls(mode == MotherSon);
    if (mode == MotherSon) {
        // The list is filled and set to its first entry before Option3 is checked, because
        // checking it can run showSelection at once. With an empty list currentIndex() is -1, and
        // meridian number 0 would be passed on.
        Combo1->clear();
        Combo1->addItems(MotherSonMeridianNames());
        Combo1->setCurrentIndex(0);
        Option3->setChecked(true);
    }
    Label6->setText(MethodCaption(mode));
    // The boxes only show; the keyboard starts at what the user can change.
    if (mode == MotherSon)
        Combo1->setFocus();
    else
        OKCommand->setFocus();
    showSelection();
}

void Method::Timer1_Timer() {
    // Another method chosen meanwhile: set up for it as a load does.
    const bool modeChanged = WindowSelectors.TimeSelectionMode != m_mode;
    // Read before the mode is acted on, so a newly chosen mode starts from the present moment and
    // not from the previous tick.
    m_clockRan = runClock();
    if (modeChanged)
        SetUpMode();
    else
        showSelection();
}

// Returns true when m_time holds a new reading. On failure m_time keeps its old value, so callers
// must store the result in m_clockRan, which showSelection checks before using m_time.
bool Method::runClock() {
    ClockMoment m;
    StemBranchTime t;
    try {
        // One reading supplies both date and time. Two readings around midnight could pair the old
        // date with 00:00:00.
        const QDateTime now = sys().now();
        m.year = now.date().year();
        m.month = now.date().month();
        m.day = now.date().day();
        m.hour = now.time().hour();
        m.minute = now.time().minute();
        m.second = now.time().second();
        m.correctionSeconds = SelectionClock.SolarTimeCorrection;
        t = RunClock(m);
    } catch (const AppError& e) {
        // Nothing stale stays on show, and a clock that keeps failing is reported once.
        showText(Text2, QString());
        showText(Text3, QString());
        Text5->setText(QString());
        Text1->setText(QString());
        if (m_clockFailureReported) return false;
        // Set before the box opens, so a tick that fails while it is open does not open another.
        // The next successful reading clears it, and a later failure is then reported again.
        m_clockFailureReported = true;
        ErrorReportBox(e);
        return false;
    }
    m_clockFailureReported = false;
    // The shared clock is written only after RunClock has succeeded, so a failed reading leaves
    // its earlier values in place.
    SelectionClock.TimeYear = qint16(m.year);
    SelectionClock.TimeMonth = qint16(m.month);
    SelectionClock.TimeDay = qint16(m.day);
    SelectionClock.TimeHour = qint16(m.hour);
    SelectionClock.TimeMinute = qint16(m.minute);
    SelectionClock.TimeSecond = qint16(m.second);
    m_time = t;
    showText(Text2, ClockDateText(m));
    showText(Text3, ClockTimeText(m));
    Text5->setText(StemBranchText(t));
    return true;
}

// Works from the stored m_time and m_mode and does not read the clock itself, so the tick,
// SetUpMode and the mode 3 controls can all call it.
void Method::showSelection() {
    if (!m_clockRan) return;
    const StemBranchTime& t = m_time;
    QString result;
    QString fault;
    switch (m_mode) {
    case StemSelection:
        result = StemSelectionPoint(t.HourStem, t.HourBranch, t.DayBranch);
        break;
    case ChildReinforce:
        Label6->setText(MethodCaption(ChildReinforce));
        result = ChildReinforceSelection(t.Hour, t.Minute, t.HourBranch, t.HourStem);
        break;
    case MotherSon: {
        const int syndrome = Option1->isChecked()   ? ExcessSyndrome
                             : Option2->isChecked() ? DeficiencySyndrome
                                                    : NoObviousSyndrome;
        // The list counts from 0 and the meridians from 1: the first entry, index 0, is passed as
        // meridian 1.
        result = MotherSonSelection(Combo1->currentIndex() + 1, syndrome, t.HourBranch);
        break;
    }
    case MeridianOfHour: {
        // The double hour's branch gives a meridian number and that gives the file name, for
        // example 3 gives "M3.PNT". The file is read again at each refresh, so one that is put
        // back shows up at the next tick.
        const QString name = ChartFiles::meridianPointListName(MeridianOfDoubleHour(t.HourBranch));
        try {
            result = MeridianOfHourPoints(ChartFiles::readPointList(
                ChartFiles::chartFilePath(AppSettings.AppDir, name), ChartFiles::PointCodes::Body));
            // A successful read clears the name, so the same file is reported again if it goes
            // missing later.
            m_missingChartFile.clear();
        } catch (const AppError& e) {
            // No points; the message once for each file found missing, not at every refresh.
            if (m_missingChartFile != name) fault = e.description();
            // Stored before the message box below opens, so the ticks that go on meanwhile find
            // the name and stay silent. A different file, as when the double hour changes, is
            // still reported.
            m_missingChartFile = name;
        }
        break;
    }
    case FeiTeng:
        result = FeiTengPoint(t.HourStem);
        break;
    case LingGui:
        result = LingGuiPoint(t.DayStem, t.DayBranch, t.HourStem, t.HourBranch);
        break;
    default:
        return;
    }
    Text1->setText(SelectionBoxText(m_mode, result));
    // Last, because the refresh goes on while the message is open.
    if (!fault.isEmpty()) MsgBox(ChartFiles::MeridianDataMissingMessage({fault}), vbOKOnly);
}

// Shows the result at once for the last clock reading, without waiting for the next tick.
void Method::Combo1_Change() {
    showSelection();
}

void Method::Option_Click() {
    showSelection();
}

void Method::OKCommand_Click() {
    Unload();
}
