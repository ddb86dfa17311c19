/*
 * Builds the ear chart window and answers its pointer, list and button events. Moving over the
 * picture or clicking in the list chooses a point through the base form, which shares m_points
 * with the handlers here; a press on the picture or a double click in the list opens the point's
 * help topic. Form_Load supplies the picture and both chart files to the base form's loading.
 */
#include "atlas/ear.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "prescription/prescription_parts.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"
#include "shared/window_parts.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {
constexpr int kMarkerRadius = 38; // twips
} // namespace

ear::ear()
    : PointChartForm(QStringLiteral("ear"), kMarkerRadius, {QBColor(8), QColor(255, 1, 255)},
                     {QBColor(12), QBColor(15)}) {
    setCaption(QStringLiteral("Auricular Points"));
    setClientSizeTwips(13560, 9240);
    // Without tracking, the window would receive moves only while a mouse button is held, and
    // Form_MouseMove could not end the highlight as the pointer passes over the window.
    setMouseTracking(true);

    buildChartArea(this, 120, 120, 8400, 9000);

    Label2 = NewLabel(this,
                      QStringLiteral("Click certain point for showing name in right box, double click for "
                                     "showing information."),
                      twipsRect(8640, 120, 4800, 720), QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    buildPointList(8640, 900, 4800, 6600);

    currentpoint =
        NewLabel(this, QString(), twipsRect(8640, 7620, 4800, 345), QStringLiteral("currentpoint"));
    currentpoint->setFrameShape(QFrame::Panel);
    currentpoint->setFrameShadow(QFrame::Sunken);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(twipsRect(8640, 8100, 4800, 30));

    chameleonButton1 =
        NewButton(this, QStringLiteral("chameleonButton1"), QStringLiteral("Exit"), 11400, 8580, 2040, 375);

    connect(chameleonButton1, &chameleonButton::Click, this, guard([this] { chameleonButton1_Click(); }));
}

void ear::Form_Load() {
    // The read is handed over as a function, so it runs inside loadChart; the picture is likewise
    // a function given to readChart.
    loadChart([this] {
        return readChart([] { return ProgramFolderPicture(QStringLiteral("earp.BMP")); },
                         QStringLiteral("ear.Dat"), QStringLiteral("ear.PNT"), ChartFiles::PointCodes::Ear);
    });
}

void ear::mouseMoveEvent(QMouseEvent* e) {
    guarded([this] { Form_MouseMove(); });
    PointChartForm::mouseMoveEvent(e);
}

void ear::Form_MouseMove() {
    redrawMarkedNormal();
    hoverOff();
}

void ear::Image1_MouseMove(int x, int y) {
    // Hovering takes the first point in reach, a press the last. With points 5 and 9 both less
    // than 50 twips away, 5 is highlighted but the topic of 9 opens.
    const int i = FirstPointInReach(m_points, {x, y});
    if (!i) {
        hoverOff();
        return;
    }
    choosePoint(i, true);
}

void ear::Image1_MouseDown(int x, int y) {
    // Every point within reach asks for its topic and the last request is the one that shows:
    // the topic of the last point within reach, asked for once.
    if (const int i = LastPointInReach(m_points, {x, y})) showHelp(i);
}

void ear::List1_Click() {
    // A result of 0 means no point is chosen in the list, and nothing happens.
    if (const int i = listedPoint()) choosePoint(i, false);
}

void ear::List1_DblClick() {
    if (const int i = listedPoint()) showHelp(i);
}

void ear::chameleonButton1_Click() {
    Unload();
}

QString ear::helpKeyword(int i) {
    // The keyword uses the point's number on the chart, not the code in its entry: point 12 gives
    // "MA12".
    return QStringLiteral("MA%1").arg(i);
}

void ear::showHelp(int i) {
    // The path is kept in the shared selectors, so it stays set there after the topic is shown.
    WindowSelectors.HelpFilePath = PointHelpFile();
    Help::show(WindowSelectors.HelpFilePath, Help::Key, helpKeyword(i));
}

void ear::showCurrentPoint(const QString& entry) {
    currentpoint->setText(entry);
}
