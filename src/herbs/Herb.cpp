/*
 * Runs the herbal prescription window: a herb grid is filled from the knowledge base, the user
 * marks and doses herbs, and OK writes the selection to CurrentPrescription. Form_Load and
 * Combo1_Click both fill the grid through fillGrid, which also resets the shared lists that OK
 * builds again. CurrentCase, CurrentPrescription and ExpertState carry the data between windows.
 * PrescriptionSource decides how the grid is first filled and, together with ExpertSkipped, which
 * window opens afterwards.
 */
#include "herbs/Herb.h"

#include "controls/chameleonButton.h"
#include "herbs/InputDos.h"
#include "herbs/herb_grid.h"
#include "herbs/herb_list.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "prescription/point_grid.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QLabel>

namespace {
// Highest slot of DiseaseSyndromes that Form_Load reads; it counts the slots from 1.
constexpr int kSyndromeSlots = 10;
} // namespace

QString HerbTitle(const QString& sex, const QString& firstName, const QString& lastName) {
    // No space is put between the salutation and the first name; one has to come from Salutation
    // itself.
    return QStringLiteral("Herbal Prescription for ") + Salutation(sex) + firstName + QLatin1Char(' ') +
           lastName;
}

Herb::Herb() : Form(QStringLiteral("Herb"), Kind::MdiChild) {
    setCaption(kHerbCaption);
    setClientSizeTwips(11760, 6600);

    Label2 = NewLabel(this, QString(), twipsRect(240, 150, 11280, 360), QStringLiteral("Label2"));
    QFont title = Label2->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() + 1.5);
    Label2->setFont(title);
    Label1 = NewLabel(this, kChooseSyndrome, twipsRect(240, 660, 3240, 285), QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(3480, 615, 8040, 330));
    Combo1->setToolTip(QStringLiteral("The syndromes of the disease; choosing one lists its herbs"));
    FoldedTypeAhead(Combo1);
    Grid1 = new HerbGridView(this, QStringLiteral("Grid1"));
    Grid1->setGeometry(twipsRect(240, 1080, 11280, 4200));
    Label3 = NewLabel(this, kHerbGridHint, twipsRect(240, 5370, 11280, 480), QStringLiteral("Label3"));
    Label3->setWordWrap(true);

    // The left buttons step by 1575, a width of 1455 and a gap of 120. Cancel ends at 10065 + 1455
    // = 11520, the right edge of the grid (240 + 11280).
    constexpr int top = 6000, width = 1455, height = 375;
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Dosage"), 240, top, width, height);
    Command3 =
        NewButton(this, QStringLiteral("Command3"), QStringLiteral("Add Herb"), 1815, top, width, height);
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("Print"), 3390, top, width, height);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 8490, top, width, height);
    Command4 =
        NewButton(this, QStringLiteral("Command4"), QStringLiteral("Cancel"), 10065, top, width, height);

    setTabOrder(Combo1, Grid1);
    setTabOrder(Grid1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command5);
    setTabOrder(Command5, Command1);
    setTabOrder(Command1, Command4);

    RunOnChoice(Combo1, guard([this] { Combo1_Click(); }));
    connect(Grid1, &HerbGridView::Click, this, guard([this] { Grid1_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command4, &chameleonButton::Click, this, guard([this] { Command4_Click(); }));
    connect(Command5, &chameleonButton::Click, this, guard([this] { Command5_Click(); }));
}

HerbPrescriptionGrid& Herb::grid() {
    return Grid1->grid();
}

void Herb::Form_Load() {
    const auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const qint16 disease = c.CurDiseaseNo;
    CenterForm(*this);
    Label2->setText(HerbTitle(c.CurSex, c.CurFirstName, c.CurLastName));
    p.CurDosages.clear();
    // Done before any fill, because fillGrid writes only the dosage slots that the earlier list
    // reaches.
    fillSlots(p.PrescriptionDosages, {});

    // This branch returns before the lists of the previous visit are read. Without a title the box
    // stays empty, but the herbs are still looked up by CurrentDiagnosis.
    if (p.PrescriptionSource != 0) {
        // Opened by the expert's result: its syndrome alone, nothing of an earlier treatment.
        if (const auto title = kb.syndromeTitle(disease, x.CurrentDiagnosis)) {
            Combo1->addItem(*title);
            Combo1->setCurrentIndex(0);
        }
        fillGrid(ListedHerbs(kb.syndromeHerbs(disease, x.CurrentDiagnosis).value_or(QString())), true);
        return;
    }

    // Opened by the disease prescription: the disease's syndromes, if it has any.
    if (!p.DiseaseSyndromes[1].isEmpty()) {
        // ListItemCount still counts syndromes here; fillGrid overwrites it with the number of
        // herbs, so it must be read first. A count of 12 is cut to 10 and a negative one becomes
        // 0. Syndromes without a title are skipped, so the box may hold fewer items.
        const int count = std::clamp(int(x.ListItemCount), 0, kSyndromeSlots);
        for (int i = 1; i <= count; ++i)
            if (const auto title = kb.syndromeTitle(disease, p.DiseaseSyndromes[size_t(i)]))
                Combo1->addItem(*title);
    } else {
        Combo1->setEnabled(false);
    }
    // Qt selects the first item added, which would look like a choice already made.
    Combo1->setCurrentIndex(-1);

    if (!x.CurrentDiagnosis.isEmpty()) {
        // The earlier treatment's syndrome: its herbs with the earlier ones marked and dosed.
        HerbListInput in{QString(), p.PrevVisitHerbsB, p.PrevVisitDosagesB};
        if (Combo1->isEnabled()) {
            const QString earlierTitle = kb.syndromeTitle(disease, x.CurrentDiagnosis).value_or(QString());
            const int item = earlierTitle.isEmpty() ? -1 : Combo1->findText(earlierTitle, Qt::MatchExactly);
            // A syndrome the disease no longer offers leaves the earlier herbs alone in the grid.
            if (item >= 0) {
                Combo1->setCurrentIndex(item);
                // This lists the syndrome's herbs unmarked and reports unknown ones. The fill
                // further down then brings in the earlier herbs, with reporting off so that no
                // message appears twice.
                Combo1_Click();
                in.herbs = syndromeHerbsByTitle(Combo1->itemText(item));
            }
        } else {
            in.entriesAreNames = !kb.diseaseHasSyndromeRows(disease);
            in.herbs = kb.diseaseHerbList(disease).value_or(QString());
        }
        fillGrid(in, false);
        return;
    }
    if (Combo1->isEnabled()) {
        // No syndrome known: one is shown with its herbs at once; of several, the user chooses.
        if (Combo1->count() != 1) return;
        Combo1->setCurrentIndex(0);
        // The syndrome shown is the one treated, and is kept with the treatment.
        QString syndrome;
        const QString herbs = syndromeHerbsByTitle(Combo1->itemText(0), &syndrome);
        if (!syndrome.isEmpty()) x.CurrentDiagnosis = syndrome;
        fillGrid(ListedHerbs(herbs), false);
        return;
    }
    // A disease without syndromes: its own herbal prescription with the earlier herbs.
    fillGrid({kb.diseaseHerbList(disease).value_or(QString()), p.PrevVisitHerbsA, p.PrevVisitDosagesA},
             false);
}

// Looks up in two steps, from title to syndrome name and from name to herbs. `syndrome` is written
// only when both succeed, so callers can start with an empty string and keep the old diagnosis if
// it is still empty. The returned text alone can't show this, since it is empty on failure and may
// be empty for a syndrome found.
QString Herb::syndromeHerbsByTitle(const QString& title, QString* syndrome) {
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const qint16 disease = CurrentCase.CurDiseaseNo;
    const auto name = kb.syndromeNameByTitle(disease, title);
    if (!name) return {};
    const auto herbs = kb.syndromeHerbs(disease, *name);
    if (!herbs) return {};
    if (syndrome) *syndrome = *name;
    return *herbs;
}

void Herb::fillGrid(const HerbListInput& input, bool reportUnknown) {
    auto& p = CurrentPrescription;
    const HerbList list = BuildHerbList(input, KnowledgeBaseHerbs());
    if (reportUnknown)
        for (const QString& entry : list.unknown)
            MsgBox(HerbNotFoundMessage(entry), vbExclamation);
    grid().setHerbs(list.rows);
    fillSlots(p.PrescriptionHerbs, list.names);
    // The earlier dosages go over the slots they reach; the others keep theirs.
    for (size_t i = 1; i < p.PrescriptionDosages.size() && i <= size_t(list.earlierDosages.size()); ++i)
        p.PrescriptionDosages[i] = list.earlierDosages[qsizetype(i - 1)];
    // From here on the count means herbs, no longer syndromes.
    ExpertState.ListItemCount = qint16(list.names.size());
    // The lists are taken into the grid; OK builds the herb list anew.
    p.CurHerbs.clear();
    p.CurDosages.clear();
}

void Herb::Combo1_Click() {
    CenterForm(*this);
    grid().clear();
    QString syndrome;
    const QString herbs = syndromeHerbsByTitle(Combo1->currentText(), &syndrome);
    // A title that can't be resolved leaves the diagnosis as it was, and the grid is filled from
    // an empty list.
    if (!syndrome.isEmpty()) ExpertState.CurrentDiagnosis = syndrome;
    // Every herb of the syndrome comes up unmarked.
    fillGrid(ListedHerbs(herbs), true);
}

void Herb::Grid1_Click() {
    HerbPrescriptionGrid& g = grid();
    // Read before click() and set again after it, so the current column ends up where the user
    // clicked, whatever click() does to it. A dosage click goes to the dosage column instead and
    // takes the same path as the Dosage button.
    const int column = g.Col();
    if (g.click(g.Row(), column) == HerbClick::Dosage) {
        g.setCol(HerbPrescriptionGrid::DosageColumn);
        Command2_Click();
        return;
    }
    g.setCol(column);
}

void Herb::Command1_Click() {
    auto& p = CurrentPrescription;
    HerbPrescriptionGrid& g = grid();
    // Each result but Passed shows a message and returns with the window open and the prescription
    // data unchanged.
    const HerbSelection s = CheckHerbSelection(g);
    switch (s.check) {
    case HerbCheck::NothingMarked:
        MsgBox(kSelectPrescription, vbInformation);
        return;
    case HerbCheck::MissingDosage:
        // Every marked herb must have a dosage.
        MsgBox(MissingDosageMessage(g.TextMatrix(s.missingDosageRow, HerbPrescriptionGrid::LatinColumn)),
               vbExclamation);
        // Leads straight on to entering the dosage that was missing.
        Command2_Click();
        return;
    case HerbCheck::TooManyHerbs:
        MsgBox(EditorHerbLimit().tooMany, vbInformation);
        return;
    case HerbCheck::Passed:
        break;
    }
    fillSlots(p.PrescriptionHerbs, s.names);
    p.PrescriptionHerbCount = qint16(s.names.size());
    p.CurHerbs = JoinHerbCodes(s.names, KnowledgeBaseHerbs().byLatinName);
    // A list of exactly kMaxListLength still passes. A longer one stops before
    // HerbPrescriptionAccepted is set; the window stays open, and the next OK that passes the
    // check writes the names, count and codes anew.
    if (p.CurHerbs.size() > kMaxListLength) {
        MsgBox(EditorHerbLimit().tooLong, vbInformation);
        return;
    }
    // Hidden, not unloaded: the final prescription reads the dosages from the grid.
    Hide();
    p.HerbPrescriptionAccepted = 1;
    returnToOpener();
}

void Herb::Command2_Click() {
    // With no row to dose, the dosage window is not opened.
    if (grid().dosageRowCount() == 0) {
        MsgBox(kNoHerbChosen, vbInformation);
        return;
    }
    forms::get<InputDos>().Show(1);
}

void Herb::Command3_Click() {
    OpenWindow(QStringLiteral("Addherbs"), 1);
}

void Herb::Command4_Click() {
    auto& p = CurrentPrescription;
    // The opposite of OK: acceptance is withdrawn, the herb codes are emptied, and the window is
    // unloaded rather than hidden, as its grid is not needed any more.
    p.HerbPrescriptionAccepted = 0;
    p.CurHerbs.clear();
    Unload();
    returnToOpener();
}

void Herb::returnToOpener() {
    const auto& p = CurrentPrescription;
    // ExpertSkipped leads to L_Pres_form even when the source is 0, so it has to be tested first.
    // Any other source without it opens nothing.
    if (p.PrescriptionSource == 1 || ExpertState.ExpertSkipped == 1)
        OpenWindow(QStringLiteral("L_Pres_form"), 0);
    else if (p.PrescriptionSource == 0)
        OpenWindow(QStringLiteral("F_Pres_form"), 0);
}

void Herb::Command5_Click() {
    const auto& c = CurrentCase;
    const HerbPrescriptionGrid& g = grid();
    // Read once, so that all rows of one printout name their herbs in the same language.
    const bool pinYin = PinYinHerbNames();
    StagingPrint print;
    print.table = QStringLiteral("Herb");
    // The rows below give their values in this same order; a change to one needs the same change
    // to the other. With Rows() at 5, rows 1 to 3 are printed; with 2, none are.
    print.columns = QStringList{"DiseaseName", "PatientsName", "Herbname", "Range", "Function"};
    const QString patient = c.CurFirstName + QLatin1Char('.') + c.CurLastName;
    // Every herb row, marked or not; the empty last row is left out.
    for (int row = 1; row <= g.Rows() - 2; ++row)
        print.rows.push_back({c.CurDiseaseName, patient, g.herbName(row, pinYin),
                              g.TextMatrix(row, HerbPrescriptionGrid::RangeColumn),
                              g.TextMatrix(row, HerbPrescriptionGrid::FunctionColumn)});
    print.layout = QStringLiteral("herb.rpt");
    print.destination = 0;
    print.failure = PrintFailure::ErrorReport;
    // The syndrome is passed once beside the rows, as the box shows it, and is empty when none is
    // chosen.
    PrintThroughStagingTable(print, {{QStringLiteral("Syndrome"), Combo1->currentText()}});
}
