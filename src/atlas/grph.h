#pragma once
// The point viewer: one point on its chart picture with a blinking marker. A body point is found
// in the atlas table xwtc and shown on its stored chart picture; an ear point is found in the
// ear-point table and shown on the ear chart earp.bmp. "Zoom" shows a body chart twice as large
// with scroll bars, "Reset" goes back, "Infor" shows the point's picture (a body point) or its help
// topic (an ear point), and "Next" steps through the ticked points of the prescription grid that
// opened the viewer, round and round, switching to the ear chart for ear points.
//
// The opener sets CurrentPointCode, GraphPointIsEar and GraphOpenMode and shows the window
// modally; a prescription window lends its own grid for that time (ShowPointViewer), and only
// with GraphOpenMode 0 does the viewer use it.
#include "atlas/chart_picture.h"
#include "platform/forms/form.h"

#include <QPointer>
#include <map>

class PrescriptionPointGrid;
class QFrame;
class QScrollBar;
class QTimer;
class chameleonButton;

class grph : public Form {
    Q_OBJECT
  public:
    enum View { NormalView = 2, ZoomedView = 3 };

    grph();
    void Form_Load() override;
    void Form_Unload() override;
    // The title-bar close is Exit.
    void titleBarClose() override { Command1_Click(2); }

    // Redraws the steady marker of the normal view.
    void Form_Paint();
    void Timer1_Timer();
    // 0 Reset, 1 Zoom, 2 Exit.
    void Command1_Click(int Index);
    void Command2_Click(); // Next
    void Command3_Click(); // Infor
    void HScroll1_Change();
    void VScroll1_Change();

    QFrame* Picture1;
    ChartPicture* Image1;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QTimer* Timer1;
    std::map<int, chameleonButton*> Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;

    View view() const { return m_view; }
    // The marker's centre on the picture, in twips.
    QPoint marker() const { return m_marker; }
    int blinkPhase() const { return m_blinkPhase; }
    int startRow() const { return m_startRow; }
    int currentRow() const { return m_currentRow; }
    // The code of the point on screen; empty while none is shown.
    const QString& shownCode() const { return m_shownCode; }
    // The bounds of the picture at its natural size, in twips inside Picture1.
    const QRect& naturalBounds() const { return m_natural; }

  private:
    // A point ready to be shown.
    struct Point {
        QString code, caption;
        QPoint marker;
        QPixmap picture;
        bool ear = false;
    };
    enum class Lookup { Found, NotFound, PictureFailed };
    Lookup lookUp(const QString& code, bool ear, Point& out) const;
    void showPoint(const Point& point);
    // Sizes the window to the picture: the window is `widthExtra` wider than picture and buttons
    // and `heightExtra` taller than the picture; the buttons stand `buttonGap` right of it.
    void layOut(int widthExtra, int heightExtra, int buttonGap);
    void setPictureBounds(const QRect& twips);
    void showScrollBars(bool shown);
    void setChartButtons(bool enabled);
    void startBlinking();

    QWidget* m_clip; // Picture1's inside, which clips the zoomed picture
    QPointer<PrescriptionPointGrid> m_grid;
    View m_view = NormalView;
    QPoint m_marker;
    QRect m_natural;
    int m_blinkPhase = 0;
    int m_startRow = 0, m_currentRow = 0, m_savedColumn = 0;
    QString m_shownCode;
    bool m_shownEar = false;
    bool m_blinking = false; // the marker blinks while the normal view shows a point
};

inline const QString kGraphNotFound = QStringLiteral("Can not find this graph!");
inline const QString kCanNotFindFile = QStringLiteral("Can not find this file!");
