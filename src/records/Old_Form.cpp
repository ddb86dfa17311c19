/*
 * Shows the visits of one case, one at a time, without letting the user edit them. Form_Load saves
 * the shared prescription state, takes the CaseID into the hidden Label15 and lists the visit
 * dates. Each choice of a date reads that visit from the store, copies it to the shared state and
 * fills the boxes and the grid from there. Form_Unload puts the saved state back, so looking
 * through old visits does not change the prescription in progress.
 */
#include "records/Old_Form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "prescription/PrescriptionPic.h"
#include "records/flex_grid.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/whole_texts.h"
#include "stores/case_history.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {
QLabel* labelAt(QWidget* parent, const QString& text, double left, double top, double width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twipsRect(left, top, width, 255));
    return l;
}

QLineEdit* lockedBox(QWidget* parent, const QString& name, double left, double top, double width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    ShowFromStart(t);
    t->setGeometry(twipsRect(left, top, width, 315));
    SetPaleGreen(t);
    return t;
}

QPlainTextEdit* lockedMemo(QWidget* parent, const QString& name, double left, double top) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setGeometry(twipsRect(left, top, 3255, 1575));
    // Over the locked box the pointer stays the standard arrow.
    t->viewport()->setCursor(Qt::ArrowCursor);
    SetPaleGreen(t);
    return t;
}
} // namespace

Old_Form::Old_Form() : Form(QStringLiteral("Old_Form"), Kind::MdiChild) {
    setCaption(QStringLiteral("Diagnosis History "));
    setClientSizeTwips(10560, 5760);
    Label6 = new QLabel(QStringLiteral("Click Date Bar for selecting diagnosis date"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(twipsRect(240, 120, 6000, 255));
    DateLabel = labelAt(this, QStringLiteral("Date"), 240, 525, 450);
    DateLabel->setToolTip(Label6->text());
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(twipsRect(780, 480, 1815, 315));
    SetPaleGreen(Combo1);
    labelAt(this, QStringLiteral("Mark"), 2700, 525, 450);
    Text3 = lockedBox(this, QStringLiteral("Text3"), 3300, 480, 495);
    labelAt(this, QStringLiteral("Diagnosis"), 3960, 525, 960);
    Text4 = lockedBox(this, QStringLiteral("Text4"), 5040, 480, 5280);

    Frame1 = new QGroupBox(QStringLiteral("Prescription"), this);
    Frame1->setGeometry(twipsRect(120, 960, 10320, 4080));
    labelAt(this, QStringLiteral("Point"), 240, 1230, 1000);
    Text1 = lockedMemo(this, QStringLiteral("Text1"), 240, 1500);
    labelAt(this, QStringLiteral("Ear"), 240, 3090, 1000);
    Text2 = lockedMemo(this, QStringLiteral("Text2"), 240, 3360);
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setGeometry(twipsRect(240, 3360, 1000, 255));
    Label15->lower(); // under Text2: the user does not see it
    // The herb grid has room for the longest herb names beside their dosages.
    labelAt(this, QStringLiteral("Herb"), 3720, 1230, 1000);
    l_Grid = NewFlexGrid(this, QStringLiteral("l_Grid"), 3, 2);
    l_Grid->setGeometry(twipsRect(3720, 1500, 6600, 3015));
    SetPaleGreen(l_Grid);
    labelAt(this, QStringLiteral("Doses"), 3720, 4620, 700);
    Text5 = lockedBox(this, QStringLiteral("Text5"), 4515, 4575, 975);

    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Point Prescription Graph"), 1000,
                         5220, 2535, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Ear Prescription Graph"), 4015,
                         5220, 2535, 375);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Exit"), 7030, 5220, 2535, 375);
    // Until a visit with points is shown there is nothing to chart.
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    // The activated signal comes only from a user's choice, so filling the list or setting its
    // index in code does not show a visit; Form_Load calls the handler itself.
    connect(Combo1, &QComboBox::activated, this, guard([this] { Combo1_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
}

void Old_Form::Form_Load() {
    // Must come before the first visit is shown, since showVisit overwrites these values. The
    // order follows the members of m_saved.
    m_saved = {CurrentPrescription, CurrentCase.CurPmark, CurrentCase.CurAgent, WindowSelectors.ChartMode,
               ExpertState.ListItemCount};
    CenterForm(*this);
    // The label keeps the CaseID for as long as the window is loaded; later steps read it from
    // here, even if the shared ID has changed meanwhile.
    Label15->setText(CurrentCase.CurCaseId);
    SetColumnWidths(l_Grid, {320, 2900, 957});
    SetCell(l_Grid, 0, 0, QString());
    SetCell(l_Grid, 0, 1, QStringLiteral("Herb"));
    SetCell(l_Grid, 0, 2, QStringLiteral("Dosage(g)"));
    FitColumnsToTexts(l_Grid);

    CaseHistory& cases = *DataHandles.CaseDb;
    const auto latest = cases.latestVisit(Label15->text());
    // Without a latest visit the window stays empty: no dates are listed, and both chart buttons
    // remain disabled as the constructor left them.
    if (!latest) {
        MsgBox(QStringLiteral("Can not find the record!"), vbInformation);
        return;
    }
    // The latest visit has to be item 0 and the earlier ones must follow in the store's order,
    // because showVisit finds a visit by its position alone.
    Combo1->addItem(StoredDateText(latest->diagDate));
    for (const VisitRecord& v : cases.earlierVisits(Label15->text()))
        Combo1->addItem(StoredDateText(v.diagDate));
    Combo1->setCurrentIndex(0);
    Combo1_Click();
}

// Undoes what showVisit wrote to the shared state. CurCaseId is not among the saved values, so the
// case shown here stays the current one.
void Old_Form::Form_Unload() {
    CurrentPrescription = m_saved.prescription;
    CurrentCase.CurPmark = m_saved.pmark;
    CurrentCase.CurAgent = m_saved.agent;
    WindowSelectors.ChartMode = m_saved.chartMode;
    ExpertState.ListItemCount = m_saved.listItemCount;
}

// The buttons are set after the visit is shown, because each depends on whether its box now has
// text: a visit with ear points only enables just the second one.
void Old_Form::Combo1_Click() {
    showVisit(Combo1->currentIndex());
    Command1->setEnabled(!Text1->toPlainText().isEmpty());
    Command2->setEnabled(!Text2->toPlainText().isEmpty());
}

// Clears the boxes and the grid before reading, so that a missing visit leaves no values from the
// one before it. The shared state changes only once a visit is found.
void Old_Form::showVisit(int k) {
    auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    // Makes this window's case current again before the store is asked.
    c.CurCaseId = Label15->text();
    for (QLineEdit* box : {Text3, Text4, Text5})
        box->clear();
    Text1->clear();
    Text2->clear();
    EmptyFlexGrid(l_Grid);
    if (k < 0) return;

    // Item k is the latest visit for 0, else the k-th earlier visit in the order of saving: the
    // position is the only link between a date and its row.
    std::optional<VisitRecord> visit;
    if (k == 0) {
        visit = DataHandles.CaseDb->latestVisit(c.CurCaseId);
    } else {
        const auto earlier = DataHandles.CaseDb->earlierVisits(c.CurCaseId);
        // Item 1 is earlier[0] and item 3 is earlier[2]. The visits are read again on each choice,
        // so the size is checked in case fewer come back than were listed.
        if (size_t(k) <= earlier.size()) visit = earlier[size_t(k) - 1];
    }
    if (!visit) return;

    p.CurBodyPoints = visit->pointers;
    p.CurEarPoints = visit->earpoints;
    p.CurHerbs = visit->herbs;
    // A dosage without herbs has nothing to belong to and is left out.
    p.CurDosages = visit->herbs.isEmpty() ? QString() : visit->dosage;
    c.CurPmark = visit->pmark;
    c.CurAgent = qint16(visit->agent);

    Text4->setText(visit->diseaseName);
    Text1->setPlainText(p.CurBodyPoints);
    Text2->setPlainText(p.CurEarPoints);
    Text3->setText(c.CurPmark);
    Text5->setText(DosesText(c.CurAgent));

    // The prescription slots hold what fits; the grid shows every herb.
    const NamedHerbs herbs = PutVisitHerbsInSlots(p.CurHerbs, p.CurDosages);
    // No herbs: the grid stays as EmptyFlexGrid left it.
    if (herbs.names.isEmpty()) return;
    // One more row than herbs, as row 0 holds the titles; herb i therefore goes to row i + 1.
    l_Grid->setRowCount(int(herbs.names.size()) + 1);
    for (qsizetype i = 0; i < herbs.names.size(); ++i) {
        SetCell(l_Grid, int(i) + 1, 1, herbs.names[i]);
        SetCell(l_Grid, int(i) + 1, 2, herbs.dosages[i]);
    }
    // Counts the herbs that got a slot, which can be fewer than the rows in the grid.
    ExpertState.ListItemCount = qint16(herbs.slotted);
    FitColumnsToTexts(l_Grid);
}

void Old_Form::Command1_Click() {
    // The box text "A,B" becomes the two codes "A" and "B". The button is enabled only while the
    // box has text, so the list does not come from an empty box.
    ShowPrescriptionChart(1, Text1->toPlainText().split(QLatin1Char(',')));
}

void Old_Form::Command2_Click() {
    ShowPrescriptionChart(2, Text2->toPlainText().split(QLatin1Char(',')));
}

void Old_Form::Command3_Click() {
    // Unloading comes first, so the saved prescription is back in place before the next window
    // opens. After it only shared state is used, none of this form's members.
    Unload();
    if (CurrentCase.HistoryFromInquiry == 1) {
        // The flag counts for one return only; left at 1, it would also send a history opened from
        // elsewhere back to the inquiry.
        CurrentCase.HistoryFromInquiry = 0;
        OpenWindow(QStringLiteral("Inqu_Form"), 0);
    } else if (Form* followUp = forms::findLoaded(QStringLiteral("Sec_diag_Form"))) {
        // A follow-up window that is still loaded is shown again as it is; otherwise it is opened
        // by name.
        followUp->Show(0);
    } else {
        OpenWindow(QStringLiteral("Sec_diag_Form"), 0);
    }
}
