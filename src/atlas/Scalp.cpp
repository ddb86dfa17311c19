/*
 * Steps through a fixed ring of stored pictures, shown one at a time in Image1. Loading starts at
 * number 1, and each click on Command1 moves m_number on, derives the stored name from it and
 * hands that to showPicture, which loads and fits the picture.
 */
#include "atlas/Scalp.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/stored_picture.h"

#include <QLabel>

namespace {
constexpr int kPictureCount = 7;
} // namespace

Scalp::Scalp() : Form(QStringLiteral("Scalp")) {
    setCaption(QStringLiteral("Scalp Acupuncture"));
    setClientSizeTwips(9840, 8580);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 120, 9600, 7800));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAutoFillBackground(true);
    Image1->setBackgroundRole(QPalette::Base);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Next"), 5640, 8040, 1920, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Exit"), 7800, 8040, 1920, 375);
    setTabOrder(Command1, Command2);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

QString Scalp::pictureName(int n) {
    return QStringLiteral("head%1.jpg").arg(n);
}

void Scalp::Form_Load() {
    CenterForm(*this);
    m_number = 1;
    // The window opens even when the first picture is missing; "Next" goes on from it.
    reported([this] { showPicture(pictureName(1)); });
    Command1->setFocus();
}

void Scalp::Form_Unload() {
    m_number = 0;
    m_name.clear();
}

void Scalp::Command1_Click() {
    // Keeps the number within 1 to 7: 1 % 7 + 1 gives 2, and 7 % 7 + 1 gives 1. It moves on before
    // the picture is loaded, so a picture that fails does not hold up the next click.
    m_number = m_number % kPictureCount + 1;
    m_name = pictureName(m_number);
    showPicture(m_name);
}

void Scalp::Command2_Click() {
    Unload();
}

void Scalp::showPicture(const QString& name) {
    // Cleared before loading, so a failed load does not leave the previous picture under the new
    // number.
    Image1->clear();
    QPixmap picture = StoredPicture(name);
    // A picture larger than the window's picture area is shown whole, scaled down.
    if (picture.width() > Image1->width() || picture.height() > Image1->height())
        picture = picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A picture that fits keeps its own size, centred by the label's alignment. In an area of 640
    // by 520, one of 1280 by 520 is scaled to 640 by 260.
    Image1->setPixmap(picture);
}
