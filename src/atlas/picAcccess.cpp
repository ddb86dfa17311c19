/*
 * Shows the stored picture of one body point in a window fitted to it. The constructor builds the
 * window around a drawn placeholder, so it has a usable layout before anything is loaded.
 * Form_Load takes the point from WindowSelectors.CurrentPointCode, which the opener must set
 * beforehand, and lays out frame, window and button again from the size Image1 then has.
 */
#include "atlas/picAcccess.h"

#include "atlas/point_viewer.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kPictureLeft = 120, kPictureTop = 120;
constexpr int kButtonWidth = 1575, kButtonHeight = 300;
// The design size keeps the window within a 1024 x 768 screen; the placeholder's foot is blank.
constexpr int kDesignWidth = 9725, kDesignHeight = 10200;
} // namespace

// Drawn in code, so it needs no picture file. The outline ends at 8 + 620 = 628 of 713 pixels,
// which leaves about 85 blank rows at the foot.
QPixmap PointPicturePlaceholder() {
    QPixmap p(625, 713);
    p.fill(QColor(250, 248, 240));
    QPainter painter(&p);
    painter.setPen(QPen(QColor(200, 190, 170), 2));
    painter.drawRect(QRect(8, 8, 608, 620));
    QFont f = painter.font();
    f.setPointSize(14);
    painter.setFont(f);
    painter.setPen(QColor(120, 110, 95));
    painter.drawText(QRect(8, 8, 608, 620), Qt::AlignCenter, QStringLiteral("Point picture"));
    return p;
}

picAcccess::picAcccess() : Form(QStringLiteral("picAcccess")) {
    setCaption(QStringLiteral("Orvane 2.5"));
    setClientSizeTwips(kDesignWidth, kDesignHeight);
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(1);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label starts inside the border, so the frame must be larger than the picture by the
    // border's width on both sides.
    const int frame = Picture1->frameWidth();
    Image1->move(frame, frame);
    const QPixmap placeholder = PointPicturePlaceholder();
    Image1->setPixmap(placeholder);
    Image1->resize(placeholder.size());
    Picture1->setGeometry(twipsToPx(kPictureLeft), twipsToPx(kPictureTop), placeholder.width() + 2 * frame,
                          placeholder.height() + 2 * frame);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Exit"),
                         pxToTwips(placeholder.width()) - 1900, 320, kButtonWidth, kButtonHeight);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

void picAcccess::Form_Load() {
    CenterForm(*this);
    try {
        ShowStoredPicture(PointPictureName(WindowSelectors.CurrentPointCode), Image1,
                          PictureStoreId::PointPictures);
    } catch (const AppError&) {
        // Leaving here skips the layout below, so the sizes and the button position set by the
        // constructor stay in force.
        MsgBox(kNoPointPicture, vbInformation);
        return;
    }
    const QSize size = Image1->size();
    const int frame = Picture1->frameWidth();
    Picture1->resize(size.width() + 2 * frame, size.height() + 2 * frame);
    // The margins and the button offset are in twips, so the pixel size is converted before they
    // are applied.
    const int w = pxToTwips(size.width()), h = pxToTwips(size.height());
    setClientSizeTwips(w + 350, h + 660);
    // Over the upper right corner of the picture (at the left edge of a narrow one).
    Command1->move(twipsToPx(std::max(w - 1900, 0)), twipsToPx(320));
    // Sized to its picture, the window is placed again.
    CenterForm(*this);
}

void picAcccess::Command1_Click() {
    Unload();
}
