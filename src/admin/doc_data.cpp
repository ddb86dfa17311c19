/*
 * Lets the user edit the doctor row in twelve text boxes and one tick box. Form_Load copies the
 * fields of the row into Text[1] to Text[12], and Command2_Click copies them back in the same
 * order and saves. The field lists in these two methods, the captions in the constructor and the
 * table in limitOf all depend on the same box numbers, so a change to one means a change to the
 * others.
 */
#include "admin/doc_data.h"

#include "admin/billing.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "stores/practice_db.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {
// Layout in twips: a caption column and a box column on the left, a second pair on the right.
constexpr int kLabelA = 240, kBoxA = 1440, kLabelB = 4920, kBoxB = 5880, kRight = 8880;
constexpr int kBoxHeight = 315;
// Rows are 480 twips apart: row 3 starts at 2160.
constexpr int rowTop(int row) {
    return 720 + row * 480;
}
} // namespace

// The leading 0 lets Index address the table directly, so box 8 gets 20. An index outside 1 to 12,
// Text13 included, gets 0.
int doc_data::limitOf(int Index) {
    static const int limits[] = {0, 255, 50, 50, 50, 255, 100, 30, 20, 50, 30, 200, 50};
    return Index >= 1 && Index <= 12 ? limits[Index] : 0;
}

doc_data::doc_data() : Form(QStringLiteral("doc_data")) {
    setCaption(QStringLiteral("Doctor Information"));
    setClientSizeTwips(9120, 4800);

    auto* heading = new QLabel(QStringLiteral("Input Doctor's Personal Information"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    heading->setGeometry(twipsRect(kLabelA, 180, 7000, 375));

    // Returns the label so that the constructor can keep Label13; the other captions are left to
    // their parent window, which deletes them.
    auto caption = [this](const QString& text, int left, int row, int width = 1155) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twipsRect(left, rowTop(row) + 30, width, 270));
        return l;
    };
    // Created in tab order.
    auto box = [this](int index, int left, int row, int right) {
        // Takes the right edge and not a width: box 8 runs from 1440 to 2400 and is 960 twips
        // wide. The number must fit the array, which ends at 13.
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Text%1").arg(index));
        e->setGeometry(twipsRect(left, rowTop(row), right - left, kBoxHeight));
        Text[size_t(index)] = e;
    };
    caption(QStringLiteral("Addition 1"), kLabelA, 0);
    box(1, kBoxA, 0, kRight);
    caption(QStringLiteral("Title"), kLabelA, 1);
    box(2, kBoxA, 1, 2760);
    caption(QStringLiteral("First/Last Name"), 2880, 1, 1455);
    box(3, 4380, 1, 6600);
    box(4, 6660, 1, kRight);
    caption(QStringLiteral("Addition 2"), kLabelA, 2);
    box(5, kBoxA, 2, kRight);
    caption(QStringLiteral("Street"), kLabelA, 3);
    box(6, kBoxA, 3, 4740);
    caption(QStringLiteral("Phone"), kLabelB, 3, 900);
    box(7, kBoxB, 3, kRight);
    caption(QStringLiteral("Zipcode"), kLabelA, 4);
    box(8, kBoxA, 4, 2400);
    caption(QStringLiteral("City"), 2520, 4, 480);
    box(9, 3060, 4, 4740);
    caption(QStringLiteral("Fax"), kLabelB, 4, 900);
    box(10, kBoxB, 4, kRight);

    auto* line1 = new QFrame(this);
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    line1->setGeometry(twipsRect(kLabelA, rowTop(5) - 60, kRight - kLabelA, 30));

    caption(QStringLiteral("Email"), kLabelA, 5);
    box(11, kBoxA, 5, 4740);
    caption(QStringLiteral("Web page"), kLabelB, 5, 900);
    box(12, kBoxB, 5, kRight);

    // This pair is created and then hidden, which leaves its row to Check1. Text[13] must still
    // exist, because the tab order below names it; Tab passes over hidden widgets.
    Label13 = caption(QStringLiteral("A/C No."), kLabelB, 6, 900);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->hide();
    box(13, kBoxB, 6, kRight);
    Text[13]->hide();
    Check1 = new QCheckBox(QStringLiteral("  Print invoice with doctor's information"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRect(kBoxA, rowTop(6), 3900, kBoxHeight));
    // This state also remains when the database has no doctor row, as Form_Load then changes
    // nothing.
    Check1->setChecked(true);

    auto* line2 = new QFrame(this);
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    line2->setGeometry(twipsRect(kLabelA, rowTop(7) - 60, kRight - kLabelA, 30));

    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 5400, rowTop(7) + 60,
                         1575, 375);
    Command2 =
        NewButton(this, QStringLiteral("Command2"), QStringLiteral("OK"), 7200, rowTop(7) + 60, 1575, 375);

    // Each call links just two widgets, so the chain holds only if the second of one call is the
    // first of the next.
    QWidget* previous = Text[1];
    for (QWidget* w : std::initializer_list<QWidget*>{Text[2], Text[3], Text[4], Text[5], Text[6], Text[7],
                                                      Text[8], Text[9], Text[10], Text[11], Text[12],
                                                      Text[13], Check1, Command1, Command2}) {
        setTabOrder(previous, w);
        previous = w;
    }
    // Text13 is left out, having no limit. Both the key handler and LimitLength take their number
    // from limitOf, so a limit is changed in that one place. The lambda copies i, because it runs
    // long after the loop has ended.
    for (int i = 1; i <= 12; ++i) {
        onKeyPress(Text[size_t(i)], [this, i](int& k) { Text_KeyPress(i, k); });
        LimitLength(Text[size_t(i)], limitOf(i));
    }
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void doc_data::Form_Load() {
    CenterOverMainWindow(*this);
    PracticeDb practice(AppSettings.AppDir);
    const auto doctor = practice.doctorRow();
    if (doctor) {
        // Listed in box order, with Text[1] taking values[0]. The boxes captioned Email and Web
        // page are kept in the fields bank and blz.
        const QString values[] = {doctor->addition1, doctor->title,  doctor->firstName, doctor->lastName,
                                  doctor->addition2, doctor->street, doctor->phone,     doctor->zipcode,
                                  doctor->city,      doctor->fax,    doctor->bank,      doctor->blz};
        for (int i = 1; i <= 12; ++i)
            Text[size_t(i)]->setText(values[i - 1]);
        // A flag never set leaves the box as the window starts it: ticked.
        if (!doctor->printfalg.isEmpty()) Check1->setChecked(PrintsLetterhead(doctor->printfalg));
    }
    Text[1]->setFocus();
}

// KeyAscii is passed on by reference, so a change made to it by InputLengthLimit reaches the
// caller.
void doc_data::Text_KeyPress(int Index, int& KeyAscii) {
    QLineEdit* box = Text[size_t(Index)];
    InputLengthLimit(KeyAscii, box, int(box->text().size()), limitOf(Index));
}

// Leaves without saving; closing the window from its title bar comes here too.
void doc_data::Command1_Click() {
    Unload();
}

// The pointers let one loop fill the fields in the order Form_Load reads them. Nothing is checked
// or trimmed, and an emptied box is passed on as an empty text.
void doc_data::Command2_Click() {
    DoctorRow d;
    QString* fields[] = {&d.addition1, &d.title,   &d.firstName, &d.lastName, &d.addition2, &d.street,
                         &d.phone,     &d.zipcode, &d.city,      &d.fax,      &d.bank,      &d.blz};
    for (int i = 1; i <= 12; ++i)
        *fields[i - 1] = Text[size_t(i)]->text();
    // The flag runs against the tick: ticked is "0", the value PrintsLetterhead accepts. One of
    // the two is set at each OK, so the row handed over never has an empty flag.
    d.printfalg = Check1->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    // Saved before the window closes: an exception here skips Unload, and the typed data stays on
    // screen.
    PracticeDb(AppSettings.AppDir).saveDoctor(d);
    Unload();
}
