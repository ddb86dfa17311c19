/*
 * Shows the bone-length pictures one after another in a box of fixed size. Form_Load sets the
 * index to 1 and shows the first picture; each click on "Next" advances the index, makes the file
 * name from it and hands that to showBonePicture. Failures to get a picture end there as a
 * message, so neither caller handles them.
 */
#include "reference/frmtheo.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/stored_picture.h"

#include <QLabel>

frmtheo::frmtheo() : Form(QStringLiteral("frmtheo")) {
    setCaption(QStringLiteral("Bone-Length Measurement"));
    setClientSizeTwips(4590, 6810);

    // A picture box: the picture stands at its top-left corner, cut off at its edges.
    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("Picture1"));
    box->setGeometry(twipsRect(120, 120, 4335, 5910));
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setAutoFillBackground(true);
    Picture1 = box;

    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Next"), 120, 6240, 1575, 300);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Exit"), 2880, 6240, 1575, 300);
    setTabOrder(Command1, Command2);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

qint16 frmtheo::NextBonePicture(qint16 index) {
    // 1 gives 2, 2 gives 3 and 3 gives 1. Values outside the ring, such as the initial 0, also
    // give 1, so the result always names one of the three pictures.
    return index >= 3 || index < 1 ? 1 : qint16(index + 1);
}

void frmtheo::showBonePicture(const QString& name) {
    try {
        // The box keeps its size: a larger picture is cut off, as in a picture box.
        Picture1->setPixmap(StoredPicture(name));
    } catch (const AppError&) {
        MsgBox(QStringLiteral("Can not find the file ") + name + QStringLiteral("!"), vbInformation);
    }
}

void frmtheo::Form_Load() {
    CenterForm(*this);
    BonePictureIndex = 1;
    showBonePicture(QStringLiteral("b1.jpg"));
}

void frmtheo::Command1_Click() {
    // The index moves on before the picture is shown, so a missing picture does not block the
    // ring: if b2.jpg fails, the next click asks for b3.jpg.
    BonePictureIndex = NextBonePicture(BonePictureIndex);
    BonePictureName = QStringLiteral("b%1.jpg").arg(BonePictureIndex);
    showBonePicture(BonePictureName);
}

void frmtheo::Command2_Click() {
    Unload();
}
