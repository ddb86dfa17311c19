/*
 * Shows one acupuncture point on its chart with a blinking marker, and can enlarge the chart or
 * step to the next ticked point of a prescription grid. lookUp gathers a point's data without
 * touching the window; on success showPoint, layOut and startBlinking must follow in that order,
 * because the layout uses the size showPoint stores and blinking needs the shown code. m_view
 * decides which handlers act: painting and blinking in the normal view, scrolling in the zoomed
 * one. The current point's code is shared with other windows through WindowSelectors.
 */
#include "atlas/grph.h"

#include "atlas/chart_geometry.h"
#include "atlas/point_viewer.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "prescription/point_grid.h"
#include "prescription/prescription_parts.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"
#include "stores/knowledge_base.h"

#include <QFrame>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {
constexpr int kBlinkMs = 150;
constexpr int kPictureLeft = 240, kPictureTop = 120;
constexpr int kButtonWidth = 1305, kButtonHeight = 300;
constexpr int kScrollBarTwips = 255;
// Tops of the button column: Zoom, Reset, Infor, Next, Exit.
constexpr int kZoomTop = 120, kResetTop = 600, kInforTop = 1080, kNextTop = 1560, kExitTop = 2040;
// The design layout, kept when no point can be shown.
constexpr int kDesignPictureWidth = 3000, kDesignPictureHeight = 2400;
constexpr int kDesignButtonLeft = 3600;
constexpr int kDesignWidth = 5160, kDesignHeight = 2760;

const ChartMarker kSteadyMarker{{}, 34, QColor(0, 0, 255), QColor(255, 1, 255)};
const ChartMarker kLargeRedMarker{{}, 48, QColor(255, 0, 0), QColor(0, 0, 0)};
const ChartMarker kSmallWhiteMarker{{}, 40, QColor(255, 255, 255), QColor(0, 0, 255)};

// The marker is taken by value, so the constant templates keep their empty centre.
ChartMarker at(ChartMarker m, const QPoint& centre) {
    m.centre = centre;
    return m;
}
} // namespace

grph::grph() : Form(QStringLiteral("grph")) {
    setCaption(QStringLiteral("Graphic of Point"));
    setClientSizeTwips(kDesignWidth, kDesignHeight);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(1);
    Picture1->setGeometry(twipsRect(kPictureLeft, kPictureTop, kDesignPictureWidth, kDesignPictureHeight));
    // Child widgets are cut off at their parent's edges, so this inner widget keeps the enlarged
    // picture, twice the frame's inner size, from covering the frame's border.
    m_clip = new QWidget(Picture1);
    m_clip->setGeometry(Picture1->contentsRect());
    Image1 = new ChartPicture(m_clip, QStringLiteral("Image1"));
    Image1->move(0, 0);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* s : {HScroll1, VScroll1}) {
        // Each of the ten steps moves the enlarged picture by a tenth of its natural size, so 10
        // brings its far half into view.
        s->setRange(0, 10);
        s->setPageStep(1);
        s->hide();
    }

    Command1[1] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Zoom"), kDesignButtonLeft,
                            kZoomTop, kButtonWidth, kButtonHeight);
    Command1[0] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Reset"), kDesignButtonLeft,
                            kResetTop, kButtonWidth, kButtonHeight);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Infor"), kDesignButtonLeft,
                         kInforTop, kButtonWidth, kButtonHeight);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Next"), kDesignButtonLeft,
                         kNextTop, kButtonWidth, kButtonHeight);
    Command1[2] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Exit"), kDesignButtonLeft,
                            kExitTop, kButtonWidth, kButtonHeight);
    setTabOrder(Command1[1], Command1[0]);
    setTabOrder(Command1[0], Command3);
    setTabOrder(Command3, Command2);
    setTabOrder(Command2, Command1[2]);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
    for (auto [index, button] : Command1) {
        // The handler runs long after the loop has ended, so it captures its own copy of the
        // index.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
    }
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(HScroll1, &QScrollBar::valueChanged, this, guard([this] { HScroll1_Change(); }));
    connect(VScroll1, &QScrollBar::valueChanged, this, guard([this] { VScroll1_Change(); }));
}

void grph::Form_Load() {
    const auto& w = WindowSelectors;
    // Next steps through the grid lent by the prescription window that opened the viewer.
    const GridOpener* opener = w.GraphOpenMode == 0 ? CurrentGridOpener() : nullptr;
    // The grid stays the property of the window that lent it and has to outlive this one's use of
    // it. Without a grid, Next is hidden.
    m_grid = opener ? opener->grid : nullptr;
    if (m_grid) {
        // With a single marked row there is nothing to step to, so Next appears from two marks on.
        // It is still disabled when the row the viewer was opened from has no mark.
        const bool several = m_grid->exactMarkCount() > 1;
        Command2->setVisible(several);
        Command2->setEnabled(several);
        // m_currentRow moves on with Next, while m_startRow keeps the opening row so that Exit can
        // put the grid back on it.
        m_startRow = m_currentRow = m_grid->Row();
        m_savedColumn = m_grid->Col();
        m_grid->setCol(PrescriptionPointGrid::MarkColumn);
        if (m_grid->TextMatrix(m_grid->Row(), PrescriptionPointGrid::MarkColumn).isEmpty())
            Command2->setEnabled(false);
        m_grid->setCol(m_savedColumn);
    } else {
        Command2->setEnabled(false);
        Command2->setVisible(false);
    }

    m_view = NormalView;
    Timer1->setInterval(kBlinkMs);

    const bool ear = w.GraphPointIsEar != 0;
    setChartButtons(!ear);
    Point point;
    // Both failures return before showPoint and layOut, so the window keeps its design layout and
    // no blinking starts. It is centred before the message appears.
    switch (lookUp(w.CurrentPointCode, ear, point)) {
    case Lookup::NotFound:
        setChartButtons(false);
        CenterForm(*this);
        MsgBox(kGraphNotFound, vbExclamation);
        return;
    case Lookup::PictureFailed:
        setChartButtons(false);
        CenterForm(*this);
        MsgBox(kCanNotOpenFile, vbInformation);
        return;
    case Lookup::Found:
        break;
    }
    showPoint(point);
    // For a picture 3000 by 2400 twips the buttons start at 3000 + 550 = 3550, and the window
    // becomes 2610 + 3000 - 350 = 5260 wide and 2400 + 900 = 3300 high.
    layOut(-350, 1000 - 100, 550);
    startBlinking();
}

void grph::Form_Unload() {
    Timer1->stop();
}

// Fills `out` step by step, so after any result but Found it may be half filled and must not be
// shown. The marker is settled before the picture is loaded: a point with a bad position and a
// missing picture counts as NotFound.
grph::Lookup grph::lookUp(const QString& code, bool ear, Point& out) const {
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    out.code = code;
    out.ear = ear;
    std::optional<QPoint> marker;
    QString pictureName;
    if (!ear) {
        const auto row = kb.atlasPoint(code);
        if (!row || row->name.isEmpty() || row->picture.isEmpty()) return Lookup::NotFound;
        marker = ChartPositionTwips(row->position);
        out.caption = row->name + QStringLiteral(" (") + code + QLatin1Char(')');
        pictureName = PointChartPictureName(row->picture);
    } else {
        const auto position = kb.earChartPosition(code);
        if (!position) return Lookup::NotFound;
        marker = ChartPositionTwips(*position);
        out.caption = code;
    }
    // A position that is not "x,y" in numbers places nothing: the point is not found.
    if (!marker) return Lookup::NotFound;
    out.marker = *marker;
    // A picture that cannot be loaded becomes a result instead of an exception, because the two
    // callers answer it with different messages and clean-up. Errors of other types pass through.
    try {
        out.picture = ear ? ProgramFolderPicture(QStringLiteral("earp.bmp")) : StoredPicture(pictureName);
    } catch (const AppError&) {
        return Lookup::PictureFailed;
    }
    return Lookup::Found;
}

void grph::showPoint(const Point& point) {
    setCaption(point.caption);
    m_marker = point.marker;
    m_shownCode = point.code;
    m_shownEar = point.ear;
    // The old marker goes first, since its position belongs to the previous picture.
    Image1->setMarkers({});
    Image1->setPicture(point.picture);
    // The size can be read only after setPicture. It is kept in m_natural because zooming changes
    // the widget's bounds, and Reset, zooming and scrolling all work from the natural size.
    const QSize natural = Image1->naturalSizeTwips();
    m_natural = QRect(0, 0, natural.width(), natural.height());
    setPictureBounds(m_natural);
}

void grph::layOut(int widthExtra, int heightExtra, int buttonGap) {
    const int w = m_natural.width(), h = m_natural.height();
    const int frame = Picture1->frameWidth();
    // The frame's border is added on both sides, so the area inside it is exactly the picture's
    // natural size.
    Picture1->setGeometry(twipsToPx(kPictureLeft), twipsToPx(kPictureTop), twipsToPx(w) + 2 * frame,
                          twipsToPx(h) + 2 * frame);
    // The clip area is taken from the frame's contents, so the frame must have its new geometry by
    // now.
    m_clip->setGeometry(Picture1->contentsRect());
    const int buttonsLeft = m_natural.left() + w + buttonGap;
    for (chameleonButton* b : {Command1[1], Command1[0], Command3, Command2, Command1[2]})
        b->move(twipsToPx(buttonsLeft), b->y());
    const QRect box = Picture1->geometry();
    // QRect::right() and bottom() name the last pixel inside the rectangle, hence the + 1 to place
    // the bars just outside. The horizontal bar is longer by the vertical bar's width and fills
    // the corner below it.
    VScroll1->setGeometry(box.right() + 1, box.top(), twipsToPx(kScrollBarTwips), box.height());
    HScroll1->setGeometry(box.left(), box.bottom() + 1, VScroll1->width() + box.width(),
                          twipsToPx(kScrollBarTwips));
    // Never so low that the button column is cut off.
    const int height = std::max(h + heightExtra, kExitTop + kButtonHeight + kPictureTop);
    // The least height is 2040 + 300 + 120 = 2460 twips: a picture 1200 high with 900 extra would
    // give 2100 and is raised to 2460.
    setClientSizeTwips(2 * kButtonWidth + w + widthExtra, height);
    CenterForm(*this);
}

void grph::setPictureBounds(const QRect& twips) {
    Image1->setBoundsTwips(twips.left(), twips.top(), twips.width(), twips.height());
}

void grph::showScrollBars(bool shown) {
    HScroll1->setVisible(shown);
    VScroll1->setVisible(shown);
}

void grph::setChartButtons(bool enabled) {
    Command1[0]->setEnabled(enabled);
    Command1[1]->setEnabled(enabled);
}

void grph::startBlinking() {
    // The flag is set even in the zoomed view, where the timer stays off; Reset reads it to decide
    // whether to start the timer.
    m_blinking = true;
    if (m_view == NormalView) {
        Form_Paint();
        Timer1->start();
    }
}

// Besides drawing the steady marker, this undoes a zoom: the picture returns to its natural bounds
// and the scroll bars are hidden. The handlers call it directly, after they have set m_view.
void grph::Form_Paint() {
    if (m_view != NormalView || m_shownCode.isEmpty()) return;
    setPictureBounds(m_natural);
    showScrollBars(false);
    Image1->setMarkers({at(kSteadyMarker, m_marker)});
}

void grph::Timer1_Timer() {
    if (m_view != NormalView || m_shownCode.isEmpty()) return;
    setPictureBounds(m_natural);
    showScrollBars(false);
    // The phase flips at every tick, so the red and the white marker each stay for 150 ms and a
    // full blink takes 300 ms. The steady marker is visible just until the first tick.
    if (m_blinkPhase == 1) {
        Image1->setMarkers({at(kLargeRedMarker, m_marker)});
        m_blinkPhase = 0;
    } else {
        Image1->setMarkers({at(kSmallWhiteMarker, m_marker)});
        m_blinkPhase = 1;
    }
}

void grph::Command1_Click(int Index) {
    switch (Index) {
    case 0: // Reset
        m_view = NormalView;
        Form_Paint();
        // After Next has failed to find a point, m_blinking is false and Reset leaves the marker
        // steady.
        if (m_blinking) Timer1->start();
        return;
    case 1: { // Zoom
        // Only a body point's chart is enlarged, and without a picture there is nothing to enlarge.
        if (m_shownCode.isEmpty() || m_shownEar || m_natural.width() <= 0 || m_natural.height() <= 0) return;
        // Timer1_Timer would draw the marker at its natural position, so the view is switched and
        // the timer stopped first. The marker is removed because its centre does not scale with
        // the doubled picture.
        m_view = ZoomedView;
        Timer1->stop();
        Image1->setMarkers({});
        Command2->setEnabled(false);
        // Setting the values would otherwise run the scroll handlers, which keep the picture's
        // present size and would move it before it is doubled. The blockers last until this case
        // returns.
        const QSignalBlocker h(HScroll1), v(VScroll1);
        HScroll1->setValue(ZoomScrollValue(m_marker.x(), m_natural.width()));
        VScroll1->setValue(ZoomScrollValue(m_marker.y(), m_natural.height()));
        // For a marker at x = 1500 on a picture 6000 wide, the scroll value is 2 and the left edge
        // -1200. The marker's spot, at 3000 on the doubled picture, then appears at 1800, well
        // inside the 6000 visible.
        setPictureBounds(QRect(m_natural.left() - HScroll1->value() * m_natural.width() / 10,
                               m_natural.top() - VScroll1->value() * m_natural.height() / 10,
                               2 * m_natural.width(), 2 * m_natural.height()));
        showScrollBars(true);
        return;
    }
    case 2: // Exit
        m_currentRow = 0;
        // Next moves the grid's row as it steps, so the opening row is restored before the window
        // closes.
        if (m_grid) m_grid->setRow(m_startRow);
        Unload();
        return;
    default:
        return;
    }
}

void grph::HScroll1_Change() {
    if (m_view != ZoomedView) return;
    // Only the left edge changes; the top and the doubled size are read back from the picture, so
    // the two scroll bars work independently. A value of 3 on a width of 6000 puts the left edge
    // at -1800.
    const QRect b = Image1->boundsTwips();
    setPictureBounds(
        QRect(m_natural.left() - HScroll1->value() * m_natural.width() / 10, b.top(), b.width(), b.height()));
}

void grph::VScroll1_Change() {
    if (m_view != ZoomedView) return;
    const QRect b = Image1->boundsTwips();
    setPictureBounds(QRect(b.left(), m_natural.top() - VScroll1->value() * m_natural.height() / 10, b.width(),
                           b.height()));
}

void grph::Command2_Click() {
    auto& w = WindowSelectors;
    // Stopped while the point changes and while a failure message is open; startBlinking starts it
    // again.
    Timer1->stop();
    if (m_grid) {
        // A result of 0 means there is no row to go to: the grid and the code stay as they are,
        // and the same point is looked up again.
        if (const int r = NextTickedRow(*m_grid, m_currentRow)) {
            m_currentRow = r;
            m_grid->setRow(r);
            m_grid->setCol(PrescriptionPointGrid::CodeColumn);
            w.CurrentPointCode = m_grid->code(r);
        }
    }
    const bool ear = ShownAsEarPoint(w.CurrentPointCode);
    // Set for the new point ahead of the lookup, so the failure branch has to set the buttons
    // again for the point that stays on screen.
    setChartButtons(!ear);
    Point point;
    const Lookup found = lookUp(w.CurrentPointCode, ear, point);
    if (found != Lookup::Found) {
        // The previous point stays on screen whole, with its own buttons, and the point named
        // to Infor is that one.
        if (!m_shownCode.isEmpty()) w.CurrentPointCode = m_shownCode;
        setChartButtons(!m_shownCode.isEmpty() && !m_shownEar);
        // A point that is not found ends the blinking and disables Zoom for the point still shown.
        // A picture that fails to load does neither: blinking resumes once the message is closed.
        if (found == Lookup::NotFound) {
            m_blinking = false;
            Command1[1]->setEnabled(false);
            MsgBox(kGraphNotFound, vbExclamation);
        } else {
            MsgBox(kCanNotFindFile, vbExclamation);
            if (!m_shownCode.isEmpty()) startBlinking();
        }
        return;
    }
    showPoint(point);
    // The margins differ from those used on opening: a picture 3000 wide now gives buttons at 3800
    // and a window 5610 wide.
    layOut(0, 1000, 800);
    startBlinking();
}

void grph::Command3_Click() {
    auto& w = WindowSelectors;
    w.HelpFilePath = PointHelpFile();
    // Whether the code has a place on the ear chart decides the route: without one the point opens
    // in the picAcccess window, with one its topic opens in the help file. The code comes from the
    // shared selectors, so it has to name the point on screen, which is why Command2_Click puts it
    // back after a failed step.
    if (!DataHandles.KnowledgeDb->earChartPosition(w.CurrentPointCode)) {
        OpenWindow(QStringLiteral("picAcccess"), 1);
        return;
    }
    Help::show(w.HelpFilePath, Help::Key, ViewerEarHelpKey(w.CurrentPointCode));
}
