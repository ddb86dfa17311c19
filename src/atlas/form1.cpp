/*
 * Shows two searchable point lists and plays the sound of the point named in the first search box.
 * The base form builds and fills the lists; this form copies the chosen entry of the first list
 * into Text1, and the speaker reads Text1 alone, so typed text counts as much as a chosen entry.
 * The speaker's face follows the mouse button.
 */
#include "atlas/form1.h"

#include "atlas/point_entries.h"
#include "atlas/speaker_picture.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"

#include <QLineEdit>
#include <QListWidget>

namespace {
constexpr int kSpeakerSide = 480; // twips
} // namespace

form1::form1()
    : PointListForm(QStringLiteral("form1"), QStringLiteral("Information of Points"),
                    {{QStringLiteral("Points"), QStringLiteral("mpoint.pnt")},
                     {QStringLiteral("Extra Points"), QStringLiteral("extrap.pnt")}},
                    370) {
    List1 = lists[0];
    List2 = lists[1];
    Text1 = texts[0];
    Text2 = texts[1];
    // Room for the speaker and a gap, 600 twips in all. The speaker starts at 6120 - 480 = 5640,
    // so its right edge lies at 6120.
    reserveBesideSearchBox(kSpeakerSide + 120);
    Image1 = new SpeakerPicture(page(0), QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(6120 - kSpeakerSide, 60, kSpeakerSide, kSpeakerSide));
    QWidget::setTabOrder(Text1, Image1);
    QWidget::setTabOrder(Image1, List1);

    // A click or the arrow keys put the entry in the search box; the search's own moves do not.
    connect(List1, &QListWidget::itemClicked, this, guard([this] { List1_Click(); }));
    // Clicking the row that is already current changes no row, which is why itemClicked is
    // connected too. A row of -1 means the list has no current entry, as when it is cleared.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !searching()) guarded([this] { List1_Click(); });
    });
    connect(Image1, &SpeakerPicture::Click, this, guard([this] { Image1_Click(); }));
    connect(Image1, &SpeakerPicture::MouseDown, this, guard([this] { Image1_MouseDown(); }));
    connect(Image1, &SpeakerPicture::MouseUp, this, guard([this] { Image1_MouseUp(); }));
}

void form1::Form_Load() {
    Image1->showNormalFace();
    PointListForm::Form_Load();
    // This has to follow the base form's load, which fills the list. An empty list has no item 0
    // to read, so the search box is then left as it is.
    if (List1->count() > 0) Text1->setText(List1->item(0)->text());
}

void form1::List1_Click() {
    if (QListWidgetItem* chosen = List1->currentItem()) Text1->setText(chosen->text());
}

void form1::Image1_Click() {
    PlayPointSound(Text1->text());
}

void form1::Image1_MouseDown() {
    Image1->showPressedFace();
}

void form1::Image1_MouseUp() {
    Image1->showNormalFace();
}
