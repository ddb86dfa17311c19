/*
 * Builds the pulse window with its two tabs and answers clicks on the pulse thumbnails. The
 * constructor makes the "Pulse" rows from kRows and files each thumbnail under its number; the
 * same number later selects the picture in Image_Click and the thumbnail face in the mouse
 * handlers. Form_Load then selects the first tab and fills both display images, each of which
 * belongs to its own tab.
 */
#include "reference/Pulsenew.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "reference/atlas_page.h"
#include "reference/thumbnail.h"
#include "shared/common.h"
#include "shared/stored_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
// The pulse types of tab "Pulse", one row each from the top.
struct PulseRow {
    const char* label;
    const char* caption;
    int thumbnail;
};
// The order here is the order on the screen. Label names skip Label14 while thumbnail numbers run
// from 3 to 14 without a gap, so neither can be worked out from the other and both are written
// down.
const PulseRow kRows[12] = {
    {"Label6", "Superficial pulse", 3},      {"Label7", "Deep pulse", 4},
    {"Label8", "Slow pulse", 5},             {"Label9", "Rapid pulse", 6},
    {"Label10", "Pulse of deficiency type", 7}, {"Label11", "Pulse of excess type", 8},
    {"Label12", "String-taut pulse", 9},     {"Label13", "Rolling pulse", 10},
    {"Label15", "Thin pulse", 11},           {"Label16", "Abrupt pulse", 12},
    {"Label17", "Knotted pulse", 13},        {"Label18", "Intermittent pulse", 14},
};
// These bounds have to follow the thumbnail column of kRows: a row numbered outside them would
// show its thumbnail, yet a click on it would do nothing.
constexpr int kFirstThumbnail = 3, kLastThumbnail = 14;
} // namespace

QString Pulsenew::ThumbnailPicture(int number) {
    // The empty name tells Image_Click that there is nothing to show. Within the range the file
    // number is one below the thumbnail number, so 8 gives p7.gif.
    if (number < kFirstThumbnail || number > kLastThumbnail) return {};
    return QStringLiteral("p%1.gif").arg(number - 1);
}

Pulsenew::Pulsenew() : Form(QStringLiteral("Pulsenew")) {
    setCaption(QStringLiteral("Pulse Diagnosis"));
    setClientSizeTwips(11025, 7695);

    SSTab1 = new AtlasTabs(this, QStringLiteral("SSTab1"), twipsRect(120, 120, 10695, 7455));

    QWidget* methods = NewTabPage(SSTab1, QStringLiteral("Methods"));
    Frame1 = NewTextFrame(methods, QStringLiteral("Frame1"), TabRect(240, 540, 4455, 6135));
    std::vector<FrameText> methodTexts;
    // Adds a label at the common left edge of 240 twips and files it in Labels under its name. The
    // label is returned so that the "Methods" texts can be collected for KeepTextsApart; the
    // "Pulse" rows ignore it.
    auto addLabel = [this](QGroupBox* frame, const char* name, const QString& text, int top, int width,
                           int height) {
        QLabel* l = NewFrameLabel(frame, QString::fromLatin1(name), text, 240, top, width, height);
        Labels.insert(l->objectName(), l);
        return l;
    };
    methodTexts.push_back({addLabel(Frame1, "Label1",
                                    QStringLiteral("The pulse of the right hand is palpated by using the left hand "
                                                   ", and pulse of the left hand is felt with the right hand."),
                                    480, 3975, 615),
                           {}});
    methodTexts.push_back({addLabel(Frame1, "Label2",
                                    QStringLiteral("To locate the guan region with the middle finger, then the cun "
                                                   "and chi regions with the index and ring fingers."),
                                    1200, 3855, 495),
                           {}});
    methodTexts.push_back({addLabel(Frame1, "Label4",
                                    QStringLiteral("Finger force: The pulse is palpated by exerting three different "
                                                   "finger forces, namely, light, moderate and heavy pressure. "),
                                    2520, 3975, 615),
                           {}});
    // Has to run after all three labels have their text and place. Label1 ends at 480 + 615 = 1095
    // twips and Label2 starts at 1200, so one extra wrapped line would already run into it.
    KeepTextsApart(methodTexts);
    Image1 = NewDisplayImage(methods, QStringLiteral("Image1"), TabRect(4800, 660, 5655, 6375));
    Command1 = NewButton(methods, QStringLiteral("Command1"), QStringLiteral("Exit"), 0, 0, 1575, 300);
    // The button is made at 0, 0 and placed here because TabRect takes the tab strip off the top:
    // 6840 - 420 leaves 6420 twips within the page.
    Command1->setGeometry(TabRect(1800, 6840, 1575, 300));

    QWidget* pulse = NewTabPage(SSTab1, QStringLiteral("Pulse"));
    Frame2 = NewTextFrame(pulse, QStringLiteral("Frame2"), TabRect(240, 540, 4455, 6135));
    for (int k = 0; k < 12; ++k) {
        const PulseRow& row = kRows[k];
        // Rows stand 360 twips apart, from 1440 for the first to 5400 for the twelfth, which ends
        // at 5655 and so within the frame's 6135. Label and thumbnail share this top to stay
        // level.
        const int top = 1440 + 360 * k;
        addLabel(Frame2, row.label, QString::fromLatin1(row.caption), top, 2175, 255);
        auto* thumb = new Thumbnail(Frame2, row.thumbnail, twipsRect(2760, top, 255, 225));
        Thumbnails.insert(row.thumbnail, thumb);
        ConnectThumbnail(thumb, this);
    }
    Image2 = NewDisplayImage(pulse, QStringLiteral("Image2"), TabRect(4800, 660, 5655, 6375));
    Command3 = NewButton(pulse, QStringLiteral("Command3"), QStringLiteral("Exit"), 0, 0, 1575, 300);
    Command3->setGeometry(TabRect(1800, 6840, 1575, 300));

    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
}

void Pulsenew::Form_Load() {
    CenterForm(*this);
    {
        // Keeps the tab control from signalling a tab change while the window loads. The braces
        // end the blocking right after the call, so the user's own switches signal as usual.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(0);
    }
    // A picture that cannot be shown is reported; the window opens all the same.
    reported([this] { ShowStoredPicture(QStringLiteral("p1.gif"), Image1); });
    // Each picture has its own reported call, so a failure of the first does not keep the second
    // from being shown.
    reported([this] { ShowStoredPicture(QStringLiteral("p2.gif"), Image2); });
}

void Pulsenew::Image_Click(int number) {
    const QString picture = ThumbnailPicture(number);
    if (!picture.isEmpty()) ShowStoredPicture(picture, Image2);
}

void Pulsenew::Image_MouseDown(int number) {
    // value gives a null pointer for a number that is not in the map, so an unknown number is
    // ignored here and in Image_MouseUp.
    if (Thumbnail* t = Thumbnails.value(number)) t->showPressedFace();
}

void Pulsenew::Image_MouseUp(int number) {
    if (Thumbnail* t = Thumbnails.value(number)) t->showNormalFace();
}

void Pulsenew::Command1_Click() {
    Unload();
}

void Pulsenew::Command3_Click() {
    Unload();
}
