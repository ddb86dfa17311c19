// A disease replaced through Add Disease keeps what belongs to it: a first visit of it, from the
// main window through every real window, meets the same expert, finds the same syndrome with the
// same points, and is offered the same herbal prescriptions of its syndromes as before.
#include "controls/chameleonButton.h"
#include "herbs/Herb.h"
#include "herbs/herb_grid.h"
#include "knowledgebase/Add_Form.h"
#include "prescription/Expert.h"
#include "prescription/F_Pres_form.h"
#include "prescription/L_Pres_form.h"
#include "prescription/expert_fixture.h"
#include "prescription/point_grid.h"
#include "records/disease_picker.h"
#include "records/frmPatientsBasic.h"
#include "records/record.h"
#include "shared/knowledge_names.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "support/test_support.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// The expert's knowledge base (Common Cold, number 1, with four syndromes and their rules), the
// disease classes, herbs, and the herbal prescriptions of three of Common Cold's syndromes.
QString knowledgeBase() {
    return expertFixtureSql() + QStringLiteral(R"SQL(
INSERT INTO bflc ("1", "2") VALUES ('Internal Diseases', 1), ('Gynecopathy', 2), ('Pediatric Diseases', 3),
  ('Surgery', 4), ('Senes Organ Diseases', 5), ('Emergency', 6);
INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES
  ('H1', 'Herba Ephedrae', 'Induces sweating', '2-9g', 'Ma Huang'),
  ('H2', 'Ramulus Cinnamomi', 'Warms the channels', '3-9g', 'Gui Zhi'),
  ('H3', 'Flos Lonicerae', 'Clears heat', '6-15g', 'Jin Yin Hua'),
  ('H4', 'Radix Rehmanniae', 'Nourishes yin', '9-30g', 'Sheng Di Huang');
INSERT INTO zycf ("1", "2", "3") VALUES
  ('1', 'Wind-Cold', 'H1,H2'), ('1', 'Wind-Heat', 'H3'), ('1', 'Yin Deficiency', 'H4');
)SQL");
}

QString herbNames(Herb& h) {
    QStringList names;
    for (int row = 1; row < h.grid().lastRow(); ++row)
        names << h.grid().TextMatrix(row, HerbPrescriptionGrid::LatinColumn);
    return names.join(", ");
}

// What a first visit of `disease` meets: the disease's number, the expert's symptoms, the syndrome
// it finds for chills and a floating pulse with that syndrome's points and herbs, and, back at the
// disease's prescription, the herbal prescription window's syndromes with the herbs of each.
QStringList firstVisitOf(const QString& disease) {
    QStringList seen;
    Acup& main = Acup::instance();
    main.Toolbar1_ButtonClick("1fd");
    frmPatientsBasic* patient = forms::find<frmPatientsBasic>();
    patient->Firs_text->setText("Ann");
    patient->last_text->setText("Lee");
    emit patient->Command1[0]->Click();
    record* r = forms::find<record>();
    if (!r || !r->picker->chooseByName(disease)) return seen << "no disease " + disease;
    r->Command1_Click(1);
    seen << "number " + QString::number(CurrentCase.CurDiseaseNo);
    F_Pres_form* prescription = forms::find<F_Pres_form>();
    if (!prescription || !prescription->isShown()) return seen << "no prescription window";

    prescription->command_Click(3);
    Expert* expert = forms::find<Expert>();
    if (!expert || !expert->isShown()) return seen << "no expert";
    seen << "symptoms: " + itemTexts(expert->List1).join(", ");
    for (const QString& symptom : {QStringLiteral("Chills"), QStringLiteral("Floating pulse")}) {
        const auto found = expert->List1->findItems(symptom, Qt::MatchExactly);
        if (found.isEmpty()) return seen << "no symptom " + symptom;
        expert->List1->setCurrentItem(found.front());
        expert->List1_DblClick();
    }
    expert->Command1_Click(2);
    L_Pres_form* result = forms::find<L_Pres_form>();
    if (!result || !result->isShown()) return seen << "no expert result";
    QStringList points;
    for (int row = 1; row < result->grid().blankRow(); ++row)
        points << result->grid().code(row);
    seen << "syndrome " + ExpertState.CurrentDiagnosis + ": " + points.join(", ");

    result->herb_but_Click();
    Herb* herbs = forms::find<Herb>();
    if (!herbs || !herbs->isShown()) return seen << "no herbal prescription of the syndrome";
    seen << "herbs of " + herbs->Combo1->currentText() + ": " + herbNames(*herbs);

    // Back to the disease's prescription, whose herbal prescription offers every syndrome.
    herbs->Command4_Click();
    result->Command1_Click(2);
    expert->Command1_Click(3);
    if (!prescription->isShown()) return seen << "not back at the prescription window";
    prescription->Command1_Click();
    herbs = forms::find<Herb>();
    if (!herbs || !herbs->isShown()) return seen << "no herbal prescription of the disease";
    seen << "syndromes: " + itemTexts(herbs->Combo1).join(", ");
    for (int i = 0; i < herbs->Combo1->count(); ++i) {
        herbs->Combo1->setCurrentIndex(i);
        herbs->Combo1_Click();
        seen << herbs->Combo1->currentText() + ": " + herbNames(*herbs);
    }
    return seen;
}
} // namespace

class TestReplacedDisease : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
    }

    void aFirstVisitMeetsWhatItMetBefore() {
        TempProgramFolder folder(
            TempProgramFolder::Options{.fixtureSql = {{"basicdat.MDB", knowledgeBase()}}});
        FakeUi ui;
        RegisterAllWindows();
        Acup::instance().MDIForm_Load(folder.path());
        const QStringList before = firstVisitOf("Common Cold");
        QCOMPARE(before.size(), 8);
        QVERIFY(ui.messages.empty());

        // Common Cold replaced, typed in capitals, with other points and a class of its own.
        resetProgram();
        Acup::destroyInstance();
        Acup& main = Acup::instance();
        main.MDIForm_Load(folder.path());
        ui.onModal("Add_Form", [](Form& w) {
            auto& f = static_cast<Add_Form&>(w);
            f.Combo1->setCurrentIndex(f.Combo1->findText("Emergency"));
            f.Text1->setText("COMMON COLD");
            f.Text2->setPlainText("LU7,LI4,GB20");
            emit f.Command1->Click();
        });
        ui.answers = {vbYes};
        main.item("ddis")->trigger();
        QCOMPARE(ui.texts(), QStringList{"This disease name already exists. Overwrite it?"});

        resetProgram();
        Acup::destroyInstance();
        Acup::instance().MDIForm_Load(folder.path());
        QCOMPARE(firstVisitOf("Common Cold"), before);
        QCOMPARE(ui.texts(), QStringList{"This disease name already exists. Overwrite it?"});
        // Under its old number, with the name, class and points given.
        const auto replaced = DiseaseNamed(*DataHandles.KnowledgeDb, "Common Cold");
        QVERIFY(replaced);
        QCOMPARE(replaced->name, QString("COMMON COLD"));
        QCOMPARE(replaced->number, qint16(1));
        QCOMPARE(replaced->system, qint64(6));
        QCOMPARE(DataHandles.KnowledgeDb->diseasePoints(1)->bodyPoints.toString(), QString("LU7,LI4,GB20"));
    }
};

QTEST_MAIN(TestReplacedDisease)
#include "test_replaced_disease.moc"
