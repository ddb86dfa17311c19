#pragma once
// Parts of the tabbed reference windows (tongue and pulse atlases, theory pages): tab pages whose
// controls are placed by their position in the tabbed control, tab strip included; text frames
// whose labels stand level with their thumbnails; display images that show a picture at its own
// size.
#include <QRect>
#include <QString>
#include <QTabWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QWidget;

// The tabbed control of the reference windows: all tabs in one row, sharing its width equally;
// a caption too long for its tab wraps onto a second line.
class AtlasTabs : public QTabWidget {
    Q_OBJECT
  public:
    AtlasTabs(QWidget* parent, const QString& name, const QRect& geometry);
};

// A tab page of `tabs` with the given caption.
QWidget* NewTabPage(QTabWidget* tabs, const QString& caption);
// A rectangle on a tab page from twips of the tabbed control (the tab strip is above the page).
QRect TabRect(double left, double top, double width, double height);

// A frame without caption that holds a tab's texts.
QGroupBox* NewTextFrame(QWidget* page, const QString& name, const QRect& geometry);
// An image without scaling: a picture is shown at its own size with its top-left corner at the
// control's place. Empty until a picture is shown.
QLabel* NewDisplayImage(QWidget* page, const QString& name, const QRect& geometry);

// One text of a frame: a word-wrapped label (twips within the frame) and the controls that stand
// level with it (its thumbnail).
struct FrameText {
    QLabel* label;
    std::vector<QWidget*> beside;
};
// A label of a text frame at its place in twips, wrapping its words.
QLabel* NewFrameLabel(QWidget* frame, const QString& name, const QString& text, int left, int top, int width,
                      int height);
// Keeps the texts of a frame apart: a text that needs more lines than its place holds pushes the
// texts below it, and what stands beside them, down; when they would then run out of the bottom of
// the frame, all move up into the space above the first. Texts are taken top to bottom.
void KeepTextsApart(std::vector<FrameText> texts);
