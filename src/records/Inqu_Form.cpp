/*
 * Runs case searches and hands the chosen case to the history window. A search kind refills the
 * sorted list, and an item chosen there starts the search of the checked kind. A single name match
 * opens the history at once; other results go to the grid, where a double click copies the CaseID
 * to Text1 and takes the same path as Search. CurrentCase carries the case to Old_Form, and the
 * enabled state of Text1 decides whether a double click in the grid opens anything.
 */
#include "records/Inqu_Form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "records/Old_Form.h"
#include "records/flex_grid.h"
#include "records/inquiry_search.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "stores/case_history.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>

namespace {
const QString kNotFound = QStringLiteral("Can not find the record!");
const QString kNoPatientRow = QStringLiteral("Can not find this patient's record!");

QString namesakesMessage(const QString& name) {
    return QStringLiteral("There are other peoples named ") + name + QStringLiteral(". Please input caseId!");
}
} // namespace

Inqu_Form::Inqu_Form() : Form(QStringLiteral("Inqu_Form"), Kind::MdiChild) {
    setCaption(QStringLiteral("Inquire"));
    setClientSizeTwips(8880, 4680);
    Frame1 = new QGroupBox(QStringLiteral("Search by"), this);
    Frame1->setGeometry(twipsRect(240, 360, 1935, 1935));
    Picture1 = new QWidget(Frame1);
    Picture1->setGeometry(twipsRect(120, 300, 1695, 1515));
    const char* options[] = {"Name", "CaseID", "Diseases", "Mark"};
    for (int i = 0; i < 4; ++i) {
        SSOption[size_t(i)] = new QRadioButton(QString::fromLatin1(options[i]), Picture1);
        SSOption[size_t(i)]->setObjectName(QStringLiteral("SSOption%1").arg(i));
        SSOption[size_t(i)]->setGeometry(twipsRect(120, 60 + i * 360, 1500, 300));
        // The clicked signal comes from the user only, so checking an option in code does not
        // start its handler.
        connect(SSOption[size_t(i)], &QRadioButton::clicked, this, guard([this, i] { SSOption_Click(i); }));
    }
    Label1 = new QLabel(QStringLiteral("Search List"), this);
    Label1->setGeometry(twipsRect(360, 2520, 1500, 255));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(240, 2880, 1935, 315));
    Combo1->setMaxVisibleItems(20);
    FoldedTypeAhead(Combo1);
    SetPaleGreen(Combo1);
    Frame2 = new QGroupBox(QStringLiteral("Double click CaseID for inquiring information"), this);
    Frame2->setToolTip(QStringLiteral("Double click CaseID, then click Search key"));
    Frame2->setGeometry(twipsRect(2400, 360, 6255, 3645));
    Inqu_Grid = NewFlexGrid(Frame2, QStringLiteral("Inqu_Grid"), 4, 2);
    Inqu_Grid->setGeometry(twipsRect(90, 300, 6090, 3225));
    SetPaleGreen(Inqu_Grid);
    Command1[1] =
        NewButton(this, QStringLiteral("Command1_1"), QStringLiteral("Exit"), 6960, 4200, 1575, 300);
    // The CaseID bar and the Search button lie below the visible area: a double click on the grid
    // fills the bar and opens the case.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(4440, 5520, 1215, 315));
    SetPaleGreen(Text1);
    Command1[0] =
        NewButton(this, QStringLiteral("Command1_0"), QStringLiteral("Search"), 5760, 5400, 1575, 300);

    RunOnChoice(Combo1, guard([this] { Combo1_Click(); }));
    connect(Inqu_Grid, &QTableWidget::cellDoubleClicked, this, guard([this] { Inqu_Grid_DblClick(); }));
    for (int i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
}

// Locks the main menus until Form_Unload enables them again under this form's name, and starts
// with the name search, called directly because no option has been clicked yet.
void Inqu_Form::Form_Load() {
    CenterForm(*this);
    forms::unload<Old_Form>();
    LockMainMenus();
    Combo1->setEnabled(false);
    setOpenEnabled(false);
    SetColumnWidths(Inqu_Grid, {1150, 1150, 1000, 500});
    SSOption_Click(0);
}

void Inqu_Form::Form_Unload() {
    EnableMainMenus(formName());
}

// The CaseID bar and Search change together here; SSOption_Click and caseIdSearch also set them
// one by one where the two must differ.
void Inqu_Form::setOpenEnabled(bool enabled) {
    Text1->setEnabled(enabled);
    Command1[0]->setEnabled(enabled);
}

void Inqu_Form::writeTitles() {
    SetCell(Inqu_Grid, 0, 0, QString());
    SetCell(Inqu_Grid, 0, 1, QStringLiteral("CaseID "));
    SetCell(Inqu_Grid, 0, 2, QStringLiteral("Patient's Name"));
    SetCell(Inqu_Grid, 0, 3, QStringLiteral("Birthdate"));
}

void Inqu_Form::listResults(const std::vector<const CaseEntry*>& rows, const QString& name) {
    // The grid takes its rows at once: the title row, one row per case and one empty row.
    Inqu_Grid->setRowCount(int(rows.size()) + 2);
    // One converter serves all rows of this listing.
    StoredDateTexts birthDates;
    int row = 1;
    for (const CaseEntry* e : rows) {
        SetCell(Inqu_Grid, row, 1, e->caseId);
        // A null name means that the caller gave none, so the case's own name is shown; nameSearch
        // passes the chosen item instead. A case that was not found leaves the cell empty.
        SetCell(Inqu_Grid, row, 2, !e->found ? QString() : name.isNull() ? NameItem(*e) : name);
        SetCell(Inqu_Grid, row, 3, e->found ? birthDates(e->birthDate) : QString());
        ++row;
    }
    FitColumnsToTexts(Inqu_Grid);
}

// Starts a search kind afresh: the old results, the CaseID and the list items go first, so nothing
// from the previous kind can be opened under the new one. An index outside 0 to 3 leaves
// everything emptied.
void Inqu_Form::SSOption_Click(int Index) {
    CaseHistory& cases = *DataHandles.CaseDb;
    Command1[0]->setEnabled(false);
    Combo1->clear();
    EmptyFlexGrid(Inqu_Grid);
    Text1->clear();
    QStringList items;
    switch (Index) {
    case 0:
        Combo1->setEnabled(true);
        setOpenEnabled(false);
        cases.eachPatientName([&](std::string_view, std::string_view firstName, std::string_view lastName) {
            // The item joins both names in the form that nameSearch later splits at the first dot.
            items << NameItem(firstName, lastName);
        });
        // Needed for the call from Form_Load, where no click has checked the option; Combo1_Click
        // reads the checked option to pick its search.
        SSOption[0]->setChecked(true);
        break;
    case 1:
        Combo1->setEnabled(true);
        items = cases.allCaseIds();
        // The bar opens at once for this kind, while Search waits until caseIdSearch has put an ID
        // in it.
        Text1->setEnabled(true);
        Command1[0]->setEnabled(false);
        break;
    case 2:
        Combo1->setEnabled(true);
        setOpenEnabled(false);
        items = InquiryDiseases(cases.diseaseSpellings());
        break;
    case 3:
        Combo1->setEnabled(true);
        items = QStringList{"1", "2", "3", "4", "5", "6"};
        break;
    default:
        return;
    }
    // The search list keeps its items sorted; nothing is chosen until the user chooses.
    const QStringList sorted = SortedTexts(items);
    Combo1->addItems(sorted);
    // Adding items to an empty combo box makes the first one current, which would look like a
    // choice already made.
    Combo1->setCurrentIndex(-1);
    FitPopupToItems(Combo1, sorted);
}

void Inqu_Form::Combo1_Click() {
    // An ID left from the last search must not be opened with the new results.
    Text1->clear();
    const int chosen = Combo1->currentIndex();
    if (chosen < 0 || Combo1->count() == 0) return;
    const QString item = Combo1->itemText(chosen);
    if (SSOption[0]->isChecked())
        nameSearch(item);
    else if (SSOption[1]->isChecked())
        caseIdSearch(item);
    else if (SSOption[2]->isChecked())
        diseaseSearch(item);
    else if (SSOption[3]->isChecked())
        markSearch(item);
}

// Callers set CurrentCase.CurCaseId first, because Old_Form reads it when it loads. This window is
// only hidden, and the flag of 1 makes the history's Exit button open Inqu_Form again instead of
// Sec_diag_Form.
void Inqu_Form::showHistory() {
    Hide();
    CurrentCase.HistoryFromInquiry = 1;
    forms::get<Old_Form>().Show(0);
}

void Inqu_Form::nameSearch(const QString& item) {
    auto& c = CurrentCase;
    const qsizetype dot = item.indexOf(QLatin1Char('.'));
    // Splits at the first dot: "A.B" gives first name "A" and last name "B", while "A" alone gives
    // an empty last name.
    c.CurFirstName = dot < 0 ? item : item.left(dot);
    c.CurLastName = dot < 0 ? QString() : item.mid(dot + 1);
    const auto found = PatientsNamed(*DataHandles.CaseDb, c.CurFirstName, c.CurLastName);
    // A first name that itself holds "." splits wrongly and finds nobody.
    if (found.empty()) {
        MsgBox(kNotFound, vbExclamation);
        return;
    }
    // The first match fills the shared case before the count is checked, so a single match is
    // ready for showHistory.
    c.CurDiseaseName = found.front().diseaseName;
    c.CurCaseId = found.front().caseId;
    if (found.size() == 1) {
        showHistory();
        return;
    }
    MsgBox(namesakesMessage(item), vbExclamation);
    EmptyFlexGrid(Inqu_Grid);
    writeTitles();
    SetColumnWidths(Inqu_Grid, {150, 750, 2200, 1700});
    std::vector<const CaseEntry*> rows;
    // The shared case follows the loop and ends on the last namesake; the user's double click
    // later puts the chosen CaseID in its place. The rows point into found, which must stay
    // unchanged until they are listed.
    for (const CaseEntry& e : found) {
        c.CurCaseId = e.caseId;
        c.CurBirthDate = e.birthDate;
        rows.push_back(&e);
    }
    listResults(rows, item);
    setOpenEnabled(true);
}

// Puts the chosen ID in the bar, so Search works even before a grid row is picked, and shows the
// case as a single row.
void Inqu_Form::caseIdSearch(const QString& item) {
    Text1->setText(item);
    Command1[0]->setEnabled(true);
    EmptyFlexGrid(Inqu_Grid);
    CurrentCase.CurCaseId = item;
    writeTitles();
    Inqu_Grid->setColumnCount(4);
    // The title row and one empty row remain when no entry is found.
    Inqu_Grid->setRowCount(2);
    SetColumnWidths(Inqu_Grid, {150, 750, 3370, 1700});
    if (const auto e = DataHandles.CaseDb->caseEntry(item)) {
        // From here on the ID is taken as the entry holds it, not as the list item gave it.
        CurrentCase.CurCaseId = e->caseId;
        listResults({&*e});
        // For one case listResults makes three rows: title, case and an empty one. Cutting back to
        // two removes the empty row.
        Inqu_Grid->setRowCount(2);
    }
}

// Lists the cases that had the disease at their latest or at an earlier visit. The bar and Search
// are enabled only at the very end, so the early returns leave them as they were.
void Inqu_Form::diseaseSearch(const QString& item) {
    EmptyFlexGrid(Inqu_Grid);
    CurrentCase.CurDiseaseName = item;
    writeTitles();
    Inqu_Grid->setColumnCount(4);
    SetColumnWidths(Inqu_Grid, {150, 750, 3370, 1700});
    // Both lists live until the function returns, which keeps the pointers collected in rows
    // valid.
    const auto [latest, earlier] = VisitsOfDisease(*DataHandles.CaseDb, item);
    if (latest.empty() && earlier.empty()) {
        MsgBox(kNotFound, vbExclamation);
        return;
    }
    // The rows as they are listed: the latest visits, then the earlier ones.
    std::vector<const CaseEntry*> rows;
    for (const CaseEntry& e : latest) {
        // The shared ID moves along with the rows, so after the loops it names the last visit
        // looked at, even one without its Patients row.
        CurrentCase.CurCaseId = e.caseId;
        rows.push_back(&e);
    }
    for (const CaseEntry& e : earlier) {
        CurrentCase.CurCaseId = e.caseId;
        if (!e.found) {
            // An earlier visit whose case has lost its Patients row ends the listing. Found through
            // the latest visits, the cases listed go on to be listed once and can be opened;
            // found through earlier visits only, the rows stay as listed and nothing can be opened.
            MsgBox(kNoPatientRow, vbInformation);
            if (latest.empty()) {
                listResults(rows);
                return;
            }
            break;
        }
        rows.push_back(&e);
    }
    // Each case once, at the place of its first row; duplicates go before the grid is filled.
    QSet<QString> listed;
    // The set remembers the IDs already kept: rows for cases 7, 9, 7 become 7, 9. Only pointers
    // are removed; the visits themselves stay in their lists.
    std::erase_if(rows, [&](const CaseEntry* e) {
        if (listed.contains(e->caseId)) return true;
        listed.insert(e->caseId);
        return false;
    });
    listResults(rows);
    setOpenEnabled(true);
}

// Lists the cases with the chosen mark and keeps the mark in CurPmark. Without a match the grid
// holds just its titles and an empty row, and no message appears.
void Inqu_Form::markSearch(const QString& item) {
    EmptyFlexGrid(Inqu_Grid);
    CurrentCase.CurPmark = item;
    writeTitles();
    Inqu_Grid->setColumnCount(4);
    SetColumnWidths(Inqu_Grid, {150, 750, 3370, 1700});
    const auto found = DataHandles.CaseDb->casesWithMark(item);
    std::vector<const CaseEntry*> rows;
    rows.reserve(found.size());
    for (const CaseEntry& e : found)
        rows.push_back(&e);
    listResults(rows);
    // Set both ways, so an empty result also switches off what an earlier search had enabled.
    setOpenEnabled(!found.empty());
    Text1->clear();
}

void Inqu_Form::Inqu_Grid_DblClick() {
    const int row = Inqu_Grid->currentRow();
    // A disabled bar means that the listed rows may not be opened; row 0 holds the titles, and -1
    // means that no cell is current.
    if (!Text1->isEnabled() || row < 1) return;
    // Whichever column was clicked, the selection moves to the CaseID that is about to be opened.
    Inqu_Grid->setCurrentCell(row, 1);
    const QString caseId = CellText(Inqu_Grid, row, 1);
    // The spare row that listResults adds below the cases has no CaseID.
    if (caseId.isEmpty()) return;
    Text1->setText(caseId);
    Command1_Click(0);
}

void Inqu_Form::Command1_Click(int Index) {
    // Old_Form must go first: its Form_Unload writes the prescription and mark it saved back to
    // the shared state, which after ClearCaseState would undo the clearing. The next history also
    // has to load anew to read the new CaseID.
    forms::unload<Old_Form>();
    if (Index == 0) {
        if (Text1->text().isEmpty()) {
            MsgBox(QStringLiteral("Double click CaseID in the grid or input it to CaseID bar at first!"),
                   vbInformation);
            return;
        }
        CaseHistory& cases = *DataHandles.CaseDb;
        if (cases.patientsEmpty()) {
            MsgBox(QStringLiteral("The patients's record is empty!"), vbInformation);
            return;
        }
        // The shared ID is replaced before the lookup, so it holds the entered ID even when no
        // case has it.
        CurrentCase.CurCaseId = Text1->text();
        CurrentCase.HistoryFromInquiry = 1;
        if (!cases.caseEntry(CurrentCase.CurCaseId)) {
            MsgBox(QStringLiteral("Can not find this record!"), vbInformation);
            return;
        }
        showHistory();
    } else if (Index == 1) {
        // Leaving drops the shared case; closing by the title bar takes this branch too.
        ClearCaseState();
        Unload();
    }
}
