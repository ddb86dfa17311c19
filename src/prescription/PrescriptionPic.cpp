/*
 * Places the points of a prescription on a chart picture and answers the pointer over them. The
 * openers at the end put the chart mode, the count and, where given, the codes into shared state
 * and then open the window, whose loading step reads them back and turns each code into a marker
 * position. Drawing, hovering and double-clicking share that one list of centres, in which index 0
 * stands for slot 1. The timer only redraws the markers in another colour, and closing sets both
 * counts to 0.
 */
#include "prescription/PrescriptionPic.h"

#include "atlas/chart_geometry.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "prescription/prescription_parts.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"
#include "stores/knowledge_base.h"

#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {
constexpr int kBlinkMs = 1000;
constexpr int kMarkerRadius = 34;
const QColor kOutline(255, 1, 255);
const QColor kLightBlue(0, 0, 255);     // palette colour 9
const QColor kLightYellow(255, 255, 0); // palette colour 14
// The design layout, kept when the chart cannot be shown.
constexpr int kDesignWidth = 6000, kDesignHeight = 4500;
constexpr int kLabelLeft = 120, kButtonWidth = 1200, kButtonHeight = 300;
constexpr int kBodyChart = 1, kEarChart = 2;

QString chartPicture(int chart) {
    return chart == kBodyChart ? QStringLiteral("cft.bmp") : QStringLiteral("earp.bmp");
}
} // namespace

PrescriptionPic::PrescriptionPic() : Form(QStringLiteral("PrescriptionPic")) {
    setCaption(QStringLiteral("Prescription Graph"));
    setClientSizeTwips(kDesignWidth, kDesignHeight);
    Picture1 = new ChartPicture(this, QStringLiteral("Picture1"));
    Picture1->setBoundsTwips(0, 0, kDesignWidth, kDesignHeight - 700);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(kLabelLeft, kDesignHeight - 500, kDesignWidth - 1600, kButtonHeight));
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), kDesignWidth - 1400,
                         kDesignHeight - 500, kButtonWidth, kButtonHeight);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
    connect(Picture1, &ChartPicture::MouseMove, this,
            [this](int x, int y) { guarded([this, x, y] { Picture1_MouseMove(x, y); }); });
    connect(Picture1, &ChartPicture::DblClick, this, guard([this] { Picture1_DblClick(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

// Reads the slot list of the chart being shown, so m_chart must be set first. The index is not
// checked here; callers stay within 1 to MarkCount, which Form_Load keeps inside the list.
QString PrescriptionPic::pointCode(int i) const {
    const auto& p = CurrentPrescription;
    return m_chart == kBodyChart ? p.PrescriptionPoints[size_t(i)] : p.PrescriptionEarPoints[size_t(i)];
}

void PrescriptionPic::Form_Load() {
    const auto& p = CurrentPrescription;
    Timer1->setInterval(kBlinkMs);
    const int mode = WindowSelectors.ChartMode;
    if (mode != kBodyChart && mode != kEarChart) {
        MsgBox(kCanNotOpenFile, vbOKOnly);
        return;
    }
    // Set before the loop below, because pointCode chooses between body and ear slots by it.
    m_chart = mode;
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const int slotCount =
        mode == kBodyChart ? int(p.PrescriptionPoints.size()) : int(p.PrescriptionEarPoints.size());
    const int count = mode == kBodyChart ? p.PrescriptionPointCount : p.PrescriptionEarPointCount;
    // Keeps the highest index inside both the slot list and the marker arrays. With 101 marker
    // entries and 51 slots, a count of 60 becomes 50, and a negative count becomes 0.
    MarkCount = std::clamp(count, 0, std::min(slotCount, int(MarkX.size())) - 1);
    for (int i = 1; i <= MarkCount; ++i) {
        const QString code = pointCode(i);
        // A point without a code, without a row or with a position that is not "x,y" in numbers
        // is drawn at the fallback position.
        std::optional<QPoint> at;
        if (!code.isEmpty()) {
            const auto position = mode == kBodyChart ? kb.bodyChartPosition(code) : kb.earChartPosition(code);
            if (position) at = ChartPositionTwips(*position);
        }
        MarkX[size_t(i)] = at ? at->x() : kFallbackMarkX;
        MarkY[size_t(i)] = at ? at->y() : kFallbackMarkY;
    }

    QPixmap picture;
    try {
        picture = ProgramFolderPicture(chartPicture(mode));
    } catch (const AppError&) {
        MsgBox(kCanNotOpenFile, vbOKOnly);
        return;
    }
    Picture1->setPicture(picture);
    // The window takes its size from the picture, so the layout below has to wait until the
    // picture is set.
    const QSize size = Picture1->naturalSizeTwips();
    const int w = size.width(), h = size.height();
    const int top = Picture1->boundsTwips().top();
    Picture1->setBoundsTwips(0, top, w, h);
    if (mode == kBodyChart) {
        // The hint starts 200 twips under the picture and is 300 high. With the picture at the top
        // of the window, the extra 700 leaves 200 twips free below it.
        setClientSizeTwips(w, h + 700);
        Label1->setGeometry(twipsRect(50, top + h + 200, w / 2 + 450, 300));
        // The button stands right of the hint, where the hint's text is wider than the chart gives.
        const int hintEnd = 50 + pxToTwips(Label1->fontMetrics().horizontalAdvance(kChartHint)) + 120;
        // A hint 4000 twips wide ends at 4170 with its margins, so the button stays at 4800; one
        // 5000 wide ends at 5170 and pushes the button there.
        Command1->setGeometry(twipsRect(std::max(4800, hintEnd), top + h + 200, kButtonWidth, 250));
    } else {
        // Here the button stands above the hint: it fills 100 to 400 twips below the picture and
        // the hint 500 to 800, hence the taller margin.
        setClientSizeTwips(w, h + 950);
        Label1->setGeometry(twipsRect(kLabelLeft, top + h + 500, w - 200, 300));
        Command1->setGeometry(twipsRect(w / 2 - 200, top + h + 100, kButtonWidth, kButtonHeight));
    }
    // Centred only now, when the final size is known.
    CenterForm(*this);
    Label1->setText(kChartHint);
    // The first tick comes a full interval after the start, so the markers are drawn once by hand
    // to be visible at once.
    Form_Paint();
    Timer1->start();
}

void PrescriptionPic::Form_Unload() {
    Timer1->stop();
}

QList<QPoint> PrescriptionPic::markerCentres() const {
    QList<QPoint> out;
    for (int i = 1; i <= MarkCount; ++i)
        out << QPoint(MarkX[size_t(i)], MarkY[size_t(i)]);
    return out;
}

void PrescriptionPic::drawMarkers(const QColor& fill) {
    QList<ChartMarker> markers;
    for (const QPoint& c : markerCentres())
        markers << ChartMarker{c, kMarkerRadius, fill, kOutline};
    Picture1->setMarkers(markers);
}

void PrescriptionPic::Form_Paint() {
    drawMarkers(kLightBlue);
}

// BlinkOn starts false, so the first tick paints yellow and the next one blue again. Each colour
// lasts one interval, and a full cycle takes two.
void PrescriptionPic::Timer1_Timer() {
    drawMarkers(BlinkOn ? kLightBlue : kLightYellow);
    BlinkOn = !BlinkOn;
}

void PrescriptionPic::Picture1_MouseMove(int x, int y) {
    // The position is kept because the double-click signal is handled without coordinates;
    // Picture1_DblClick tests the last one stored here.
    PointerX = x;
    PointerY = y;
    const int hit = FirstHitMarker(markerCentres(), QPoint(x, y));
    if (hit < 0) {
        Picture1->unsetCursor();
        // The pointer names no point away from the markers.
        if (!Picture1->toolTip().isEmpty()) {
            Picture1->setToolTip(QString());
            QToolTip::hideText();
        }
        return;
    }
    Picture1->setCursor(Qt::UpArrowCursor);
    // Hits count from 0 and slots from 1, so hit 0 is the point in slot 1.
    const QString code = pointCode(hit + 1);
    QString tip = code;
    if (m_chart == kBodyChart) {
        // A point the atlas lacks, or one without a name, is named by its code alone.
        const auto row = DataHandles.KnowledgeDb->atlasPoint(code);
        if (row && !row->name.isEmpty()) tip = row->name + QStringLiteral(" (") + code + QStringLiteral(") ");
    }
    Picture1->setToolTip(tip);
}

void PrescriptionPic::Picture1_DblClick() {
    const int hit = LastHitMarker(markerCentres(), QPoint(PointerX, PointerY));
    if (hit < 0) return;
    auto& w = WindowSelectors;
    const QString code = pointCode(hit + 1);
    if (m_chart == kBodyChart) {
        // GraphOpenMode is set just for the length of the call and returned to 0 afterwards. The
        // point code and its kind must be in place before the window opens.
        w.GraphOpenMode = 1;
        w.GraphPointIsEar = 0;
        w.CurrentPointCode = code;
        OpenWindow(QStringLiteral("grph"), 1);
        w.GraphOpenMode = 0;
        return;
    }
    w.GraphOpenMode = 2;
    w.GraphPointIsEar = 1;
    w.CurrentPointCode = code;
    w.HelpFilePath = PointHelpFile();
    Help::show(w.HelpFilePath, Help::Key, PointHelpKey(code));
    w.GraphOpenMode = 0;
}

// Sets the counts to 0 but leaves the codes in their slots, which is why OpenPrescriptionChart can
// show them again when it is given a count.
void PrescriptionPic::Command1_Click() {
    Unload();
    CurrentPrescription.PrescriptionEarPointCount = 0;
    CurrentPrescription.PrescriptionPointCount = 0;
}

void ShowPrescriptionChart(int chartMode, const QStringList& codes) {
    auto& p = CurrentPrescription;
    // Copies into slots 1 onward and returns how many were stored. A list of 11 slots given 15
    // codes takes the first 10. The lambda is generic so that it serves both lists, and the
    // conditional below runs it for the chosen one alone.
    const auto fill = [&codes](auto& list) {
        const int n = int(std::min<qsizetype>(codes.size(), qsizetype(list.size()) - 1));
        for (int i = 0; i < n; ++i)
            list[size_t(i) + 1] = codes[i];
        return n;
    };
    OpenPrescriptionChart(chartMode,
                          chartMode == kEarChart ? fill(p.PrescriptionEarPoints) : fill(p.PrescriptionPoints));
}

void OpenPrescriptionChart(int chartMode, int count) {
    auto& p = CurrentPrescription;
    // The mode and count must be stored before the window opens, as Form_Load reads both. Only the
    // count of the chosen chart is changed.
    WindowSelectors.ChartMode = qint16(chartMode);
    (chartMode == kEarChart ? p.PrescriptionEarPointCount : p.PrescriptionPointCount) = qint16(count);
    OpenWindow(QStringLiteral("PrescriptionPic"), 1);
}
