/*
 * Draws the program's symbol in code, for the about picture and the icon alike, and runs the about
 * box. The constructor lays out the labels and puts an event filter on the two links; loading then
 * centres the box and paints the picture. A link's state is the text colour in its palette: a move
 * over the link turns it dark red, and a move that reaches the form puts both links back to the
 * highlight colour.
 */
#include "shell/Acutitle.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shell/product.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kDarkRed(128, 0, 0); // colour 128
}

namespace {
// A taiji in the square `r`: the two halves, the two dots and a red ring.
void paintTaiji(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    const qreal half = r.width() / 2, quarter = r.width() / 4, dot = r.width() * 0.075;
    // Qt counts arc angles counterclockwise from three o'clock. The dark half runs from the top
    // down the left side, back to the centre round the right of the lower small circle, and up
    // round the left of the upper one. For the 160-pixel square at (100, 40) the centre is (180,
    // 120), the small circles are 80 wide and the dots have a radius of 12.
    QPainterPath dark;
    dark.moveTo(c.x(), r.top());
    dark.arcTo(r, 90, 180);
    dark.arcTo(QRectF(c.x() - quarter, c.y(), half, half), 270, 180);
    dark.arcTo(QRectF(c.x() - quarter, r.top(), half, half), 270, -180);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(r);
    p.setBrush(QColor(30, 30, 30));
    p.drawPath(dark);
    p.drawEllipse(QPointF(c.x(), c.y() - quarter), dot, dot);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(c.x(), c.y() + quarter), dot, dot);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the edge of `r`, so half its width falls outside: 1.6 of 3.2 pixels
    // for a 160-pixel square. The caller leaves room for it.
    p.setPen(QPen(QColor(150, 30, 30), std::max(1.0, r.width() / 50)));
    p.drawEllipse(r);
}
} // namespace

QPixmap AboutPicture() {
    QPixmap pm(320, 240);
    pm.fill(QColor(245, 240, 228));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paintTaiji(p, QRectF(100, 40, 160, 160));
    // Needles pointing at the symbol from the left.
    p.setPen(QPen(QColor(120, 120, 130), 2));
    // The needles converge on the symbol's middle height: they start at y 80, 120 and 160 and end
    // at 95, 120 and 145.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(20, 80 + i * 40), QPointF(85, 95 + i * 25));
    return pm;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // This margin keeps the outer half of the ring's pen inside the pixmap. Size 16 gets the
        // minimum of 1 and a 14-pixel symbol; size 256 gets 5.12.
        const qreal ring = std::max(1.0, size / 50.0);
        paintTaiji(p, QRectF(ring, ring, size - 2 * ring, size - 2 * ring));
        if (size >= 32) {
            // A needle across the lower right, as in the about box.
            p.setPen(QPen(QColor(120, 120, 130), size / 24.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(size * 0.62, size * 0.62), QPointF(size * 0.97, size * 0.97));
        }
        icon.addPixmap(pm);
    }
    return icon;
}

Acutitle::Acutitle() : Form(QStringLiteral("Acutitle")) {
    setCaption(QStringLiteral("About"));
    setClientSizeTwips(8400, 5100);
    // Without tracking, Qt reports moves only while a button is held, and hovering would not
    // recolour the links.
    setMouseTracking(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(240, 240, 4800, 3600));
    auto label = [this](const char* name, const QString& text, QRect geometry, int pointSize) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(pointSize);
        l->setFont(f);
        l->setMouseTracking(true);
        return l;
    };
    Label1 = label("Label1", Product::AboutTitle, twipsRect(5160, 360, 3120, 480), 14);
    Label8 = label("Label8", Product::Build, twipsRect(5160, 960, 3000, 300), 9);
    Label3 = label("Label3", Product::HomePage, twipsRect(240, 4080, 5400, 300), 9);
    Label7 = label("Label7", Product::SupportMail, twipsRect(240, 4440, 5400, 300), 9);
    for (QLabel* l : {Label3, Label7}) {
        l->installEventFilter(this);
        setLinkColour(l, palette().color(QPalette::Highlight));
    }
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 6600, 4320, 1215, 375);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

void Acutitle::Form_Load() {
    // A failure while centring or painting becomes a message here and does not leave the handler.
    try {
        CenterOverMainWindow(*this);
        Image1->setPixmap(AboutPicture());
    } catch (...) {
        MsgBox(QStringLiteral("Can not open file!"), vbInformation);
    }
}

void Acutitle::Command1_Click() {
    Unload();
}

void Acutitle::Label3_Click() {
    sys().openAddress(Product::HomePage);
}

void Acutitle::Label7_Click() {
    // The label shows the same constant, so it has to stay a bare address; the scheme and subject
    // are added only here.
    sys().openAddress(QStringLiteral("mailto:") + Product::SupportMail + QStringLiteral("?subject=Support"));
}

void Acutitle::setLinkColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QColor Acutitle::linkColour(QLabel* label) const {
    return label->palette().color(QPalette::WindowText);
}

void Acutitle::Label3_MouseMove() {
    setLinkColour(Label3, kDarkRed);
}

void Acutitle::Label7_MouseMove() {
    setLinkColour(Label7, kDarkRed);
}

void Acutitle::Form_MouseMove() {
    setLinkColour(Label3, palette().color(QPalette::Highlight));
    setLinkColour(Label7, palette().color(QPalette::Highlight));
}

void Acutitle::Label_MouseDown() {
    setCursor(Qt::UpArrowCursor);
}

void Acutitle::Label_MouseUp() {
    unsetCursor();
}

void Acutitle::mouseMoveEvent(QMouseEvent* e) {
    guarded([this] { Form_MouseMove(); });
    Form::mouseMoveEvent(e);
}

bool Acutitle::eventFilter(QObject* watched, QEvent* event) {
    const bool link3 = watched == Label3;
    if (!link3 && watched != Label7) return Form::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        guarded([&] { link3 ? Label3_MouseMove() : Label7_MouseMove(); });
        // The move stops here. Passed on to the form, it would reset the colour just set.
        return true;
    case QEvent::MouseButtonPress:
        guarded([this] { Label_MouseDown(); });
        return true;
    case QEvent::MouseButtonRelease:
        // After a press Qt keeps sending the mouse events to that label, even from outside it. The
        // cursor is therefore restored wherever the button is let go, while the link opens only
        // inside the label's rectangle.
        guarded([this] { Label_MouseUp(); });
        // A click is a press and release on the label.
        if (static_cast<QLabel*>(watched)->rect().contains(
                static_cast<QMouseEvent*>(event)->position().toPoint()))
            guarded([&] { link3 ? Label3_Click() : Label7_Click(); });
        return true;
    default:
        return Form::eventFilter(watched, event);
    }
}
