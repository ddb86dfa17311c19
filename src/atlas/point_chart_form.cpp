/*
 * Loads a chart picture with its points, draws the markers and keeps list, highlight and current
 * point in step. A derived window first builds the chart area and the list, then calls loadChart
 * with a function that runs readChart; this fills m_points, from which markers and list entries
 * are made. Points are numbered from 1, and m_marked holds the highlighted one or 0. Mouse and
 * list events reach the derived window through its virtual handlers, for which choosePoint and
 * hoverOff do the shared work.
 */
#include "atlas/point_chart_form.h"

#include "atlas/chart_files.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"

#include <QListWidget>
#include <QMouseEvent>

QColor QBColor(int number) {
    static const QRgb colours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // Only the low four bits count, so the index cannot leave the table: 17 gives entry 1.
    return QColor(colours[number & 15]);
}

void ChartImage::mousePressEvent(QMouseEvent* e) {
    // Other buttons are not reported, but the base class still receives every press.
    if (e->button() == Qt::LeftButton) {
        const QPoint at = e->position().toPoint();
        emit MouseDown(pxToTwips(at.x()), pxToTwips(at.y()));
    }
    ChartPicture::mousePressEvent(e);
}

void ChartImage::mouseMoveEvent(QMouseEvent* e) {
    ChartPicture::mouseMoveEvent(e);
    // Must follow the base call: a move that the base class left ignored would go on to the parent
    // widget.
    e->accept();
}

PointChartForm::PointChartForm(const QString& formName, int markerRadius, MarkerLook normal,
                               MarkerLook highlighted)
    : Form(formName), m_radius(markerRadius), m_normal(normal), m_highlighted(highlighted) {}

void PointChartForm::buildChartArea(QWidget* parent, int left, int top, int width, int height) {
    Picture1 = new QWidget(parent);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(left, top, width, height));
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Base);
    Image1 = new ChartImage(Picture1, QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Picture1->width(), Picture1->height());
    connect(Image1, &ChartImage::MouseMove, this,
            [this](int x, int y) { guarded([&] { Image1_MouseMove(x, y); }); });
    connect(Image1, &ChartImage::MouseDown, this,
            [this](int x, int y) { guarded([&] { Image1_MouseDown(x, y); }); });
}

void PointChartForm::buildPointList(int left, int top, int width, int height) {
    List1 = new FoldedSearchView<QListWidget>(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(left, top, width, height));

    // Emptying the list reports row -1, which is no choice. A click on another row raises both
    // this signal and itemClicked, so List1_Click has to bear running twice; itemClicked alone
    // catches a click on the row already current.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) guarded([this] { List1_Click(); });
    });
    connect(List1, &QListWidget::itemClicked, this, guard([this] { List1_Click(); }));
    connect(List1, &QListWidget::itemDoubleClicked, this, guard([this] { List1_DblClick(); }));
    onKeyPress(List1, [this](int& KeyAscii) {
        if (KeyAscii != 13) return;
        KeyAscii = 0;
        List1_DblClick();
    });
}

QStringList PointChartForm::readChart(const std::function<QPixmap()>& picture, const QString& coordinateFile,
                                      const QString& pointListFile, ChartFiles::PointCodes codes) {
    // Picture and point files are read in separate try blocks, so a failure of the first does not
    // stop the second and both descriptions are collected.
    QStringList faults;
    QPixmap shown;
    try {
        shown = picture();
    } catch (const AppError& e) {
        faults << e.description();
    }
    Image1->setPicture(shown);
    // Without a picture the markers and the hover still have the whole chart area.
    if (shown.isNull()) Image1->setGeometry(0, 0, Picture1->width(), Picture1->height());
    // Emptied before reading, so that a failed read cannot leave points of the earlier chart; the
    // old mark is a number into those points and goes with them.
    m_points = ChartPoints();
    m_marked = 0;
    try {
        m_points = ReadChartPoints(AppSettings.AppDir, coordinateFile, pointListFile, codes);
    } catch (const AppError& e) {
        faults << e.description();
    }
    // Point 1 becomes the marked one without being drawn highlighted; with no points setMarked
    // turns the 1 into 0.
    setMarked(1);
    return faults;
}

void PointChartForm::showWholeChart() {
    drawAllMarkers();
    listAllPoints();
    showCurrentPoint(m_points.entry(1));
}

void PointChartForm::loadChart(const std::function<QStringList()>& read) {
    CenterForm(*this);
    clearDrawing();
    QStringList faults;
    {
        HourglassCursor wait;
        WindowSelectors.NewLine = QStringLiteral("\r\n");
        faults = read();
        showWholeChart();
    }
    if (!faults.isEmpty()) showMissingData(faults);
}

void PointChartForm::showMissingData(const QStringList& faults) {
    MsgBox(ChartFiles::MeridianDataMissingMessage(faults), vbOKOnly);
}

int PointChartForm::listedPoint() const {
    // Rows count from 0 and points from 1: row 4 is point 5, and no current row (-1) gives 0,
    // which fails the range test.
    const int i = List1->currentRow() + 1;
    return i >= 1 && i <= m_points.count() ? i : 0;
}

void PointChartForm::clearDrawing() {
    Image1->setMarkers({});
}

void PointChartForm::drawMarker(const QPoint& at, bool highlighted) {
    const MarkerLook& look = highlighted ? m_highlighted : m_normal;
    const ChartMarker marker{at, m_radius, look.fill, look.outline};
    // Works on a copy that is handed back whole. A marker with the same centre and radius is
    // replaced in its place in the list; otherwise the new one is added at the end.
    QList<ChartMarker> markers = Image1->markers();
    for (ChartMarker& m : markers)
        if (m.centre == at && m.radius == m_radius) {
            m = marker;
            Image1->setMarkers(markers);
            return;
        }
    markers << marker;
    Image1->setMarkers(markers);
}

void PointChartForm::drawAllMarkers() {
    // Built afresh from m_points, so a highlight drawn earlier is gone afterwards.
    QList<ChartMarker> markers;
    for (const QPoint& at : m_points.positions())
        markers << ChartMarker{at, m_radius, m_normal.fill, m_normal.outline};
    Image1->setMarkers(markers);
}

// Appends in point order. listedPoint relies on row i - 1 holding point i, so the list must be
// empty before this runs.
void PointChartForm::listAllPoints() {
    QStringList items;
    for (int i = 1; i <= m_points.count(); ++i)
        items << ChartListItem(i, m_points.entry(i));
    List1->addItems(items);
}

// The old marker goes back to normal before the new one is drawn, so choosing the marked point
// again still leaves it highlighted. Going from point 3 to 5 redraws 3 as normal, highlights 5 and
// sets m_marked to 5. The index must be a valid point number.
void PointChartForm::choosePoint(int i, bool byHover) {
    m_hoverActive = true;
    if (byHover) Image1->setCursor(Qt::UpArrowCursor);
    redrawMarkedNormal();
    const QString entry = m_points.entry(i);
    showCurrentPoint(entry);
    if (byHover) Image1->setToolTip(entry);
    drawMarker(m_points.position(i), true);
    setMarked(i);
}

void PointChartForm::redrawMarkedNormal() {
    if (m_marked) drawMarker(m_points.position(m_marked), false);
}

// The marker stays highlighted and m_marked keeps its number; the pointer shape goes back. The
// flag, which a list choice sets too, makes further moves over empty chart do nothing.
void PointChartForm::hoverOff() {
    if (!m_hoverActive) return;
    m_hoverActive = false;
    Image1->unsetCursor();
}
