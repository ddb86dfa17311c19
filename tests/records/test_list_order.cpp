// The sorted lists of the patient records, read as people read them: the disease list of the
// visit windows, the follow-up window's select bar, the inquiry's search lists, and the name
// lists of the contact card and the printed record. Accents and letter case do not move an item
// out of its place among its letters; texts equal but for case, and namesakes, stay in table
// order; an edited patient goes back to its place and is chosen again. The type-ahead search over
// those lists finds what it always found: the first item from the top that begins with the text.
#include "case_fixture.h"
#include "controls/chameleonButton.h"
#include "records/Inqu_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/disease_picker.h"
#include "records/frmPatientsBasic.h"
#include "records/inqutel.h"
#include "records/last_diag_Form.h"
#include "records/patient_items.h"
#include "records/patient_list.h"
#include "records/record.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <random>

namespace {
const QString kKnowledgeBase = QStringLiteral(R"SQL(
INSERT INTO bflc ("1", "2") VALUES ('Internal Diseases', 1), ('Gynecopathy', 2), ('Pediatric Diseases', 3),
  ('Surgery', 4), ('Senes Organ Diseases', 5), ('Emergency', 6);
INSERT INTO jbmc ("1", "2", "3") VALUES
  ('Myopia', 41, 5), ('Ménière''s Disease', 42, 5), ('menstrual pain', 43, 2), ('Mumps', 44, 3);
)SQL");

// Patients in table order. Ann.Lee twice (namesakes), ann.lee (equal but for case), all three
// born the same day so that their select-bar items differ only by the CaseID; accented and plain
// names, an apostrophe; the diseases are those of the knowledge base, one in an earlier
// visit only.
const QString kCases = QStringLiteral(R"SQL(
INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, Pmark) VALUES
  ('100001', 'Zoë', 'Adams', 'Female', '1975-07-07', 'Myopia', '2026-01-01', '1'),
  ('100002', 'Ann', 'Lee', 'Female', '1980-03-04', 'Mumps', '2026-01-02', '1'),
  ('100003', 'Émile', 'Roux', 'Male', '1961-02-02', 'Ménière''s Disease', '2026-01-03', '2'),
  ('100004', 'ann', 'lee', 'Female', '1980-03-04', 'Myopia', '2026-01-04', '3'),
  ('100005', 'Eva', 'Lind', 'Female', NULL, 'Mumps', '2026-01-05', '1'),
  ('100006', 'Sean', 'O''Brien', 'Male', NULL, 'Myopia', '2026-01-06', '2'),
  ('100007', 'Ann', 'Lee', 'Female', '1980-03-04', 'Mumps', '2026-01-07', '1'),
  ('100008', 'Ellen', 'Zhu', 'Female', NULL, 'Myopia', '2026-01-08', '4'),
  ('100009', 'Zoe', 'Adams', 'Female', NULL, 'Mumps', '2026-01-09', '4');
INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES
  ('100005', 'menstrual pain', '2025-12-01', '2'), ('100001', 'Myopia', '2025-11-01', '1');
)SQL");

// The names as a reader expects them, each with its CaseID: namesakes and texts equal but for
// case in table order.
const QStringList kNames{"Ann.Lee 100002",      "ann.lee 100004",    "Ann.Lee 100007",
                         "Ellen.Zhu 100008",    "Émile.Roux 100003", "Eva.Lind 100005",
                         "Sean.O'Brien 100006", "Zoe.Adams 100009",  "Zoë.Adams 100001"};
const QStringList kDiseases{"Ménière's Disease", "menstrual pain", "Mumps", "Myopia"};

QStringList namesOnly(const QStringList& named) {
    QStringList out;
    for (const QString& n : named)
        out << n.section(' ', 0, 0);
    return out;
}
} // namespace

class TestListOrder : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::optional<FakeUi> ui;
    FakeMainMenus menus{false};

    void start() {
        folder = openFixtureFolder(kKnowledgeBase, kCases);
        RegisterAllWindows();
        ui.emplace();
        menus = FakeMainMenus(false);
        setMainMenus(&menus);
    }

    // A list's items as "text CaseID".
    static QStringList named(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text() + ' ' + CaseIdOf(list->item(i));
        return out;
    }
    static QStringList namedSelectBar(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) {
            const QString item = combo->itemText(i);
            out << item.section(' ', 0, 0) + ' ' + CaseIdOfItem(item);
        }
        return out;
    }
    static QStringList diseaseNames(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->data(DiseasePicker::NameRole).toString();
        return out;
    }

  private slots:
    void cleanup() {
        ui.reset();
        resetProgram();
    }

    void listsReadAsPeopleRead_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first visit's disease list") << "record" << kDiseases;
        QTest::newRow("follow-up's disease list") << "Sec_diag_Form disease" << kDiseases;
        QTest::newRow("select bar") << "Sec_diag_Form" << kNames;
        QTest::newRow("inquiry by name") << "Inqu_Form 0" << namesOnly(kNames);
        QTest::newRow("inquiry by disease") << "Inqu_Form 2" << kDiseases;
        QTest::newRow("contact card") << "inqutel" << kNames;
        QTest::newRow("printed record") << "last_diag_Form" << kNames;
    }
    void listsReadAsPeopleRead() {
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        start();
        if (list == "record") {
            QCOMPARE(diseaseNames(forms::get<record>().List1), expected);
        } else if (list == "Sec_diag_Form disease") {
            QCOMPARE(diseaseNames(forms::get<Sec_diag_Form>().List1), expected);
        } else if (list == "Sec_diag_Form") {
            QCOMPARE(namedSelectBar(forms::get<Sec_diag_Form>().Combo1), expected);
        } else if (list.startsWith("Inqu_Form")) {
            Inqu_Form& f = forms::get<Inqu_Form>();
            f.SSOption[size_t(list.section(' ', 1).toInt())]->click();
            QCOMPARE(itemTexts(f.Combo1), expected);
        } else if (list == "inqutel") {
            QCOMPARE(named(forms::get<inqutel>().List1), expected);
        } else {
            QCOMPARE(named(forms::get<last_diag_Form>().List1), expected);
        }
    }

    // The edited patient's item goes back to its place and is chosen again.
    void editedPatientTakesItsPlace_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("place");
        QTest::newRow("among the e's, before Ellen") << "100009"
                                                     << "Édith"
                                                     << "Adams" << 3;
        QTest::newRow("a namesake of three, after them") << "100003"
                                                         << "ANN"
                                                         << "LEE" << 3;
        QTest::newRow("to the end") << "100002"
                                    << "Zora"
                                    << "Adams" << 8;
    }
    void editedPatientTakesItsPlace() {
        QFETCH(QString, caseId);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, place);
        start();
        Sec_diag_Form& w = forms::get<Sec_diag_Form>();
        w.Show(0);
        QVERIFY(chooseRow(w.Combo1, FindPatientItem(w.Combo1, caseId)));
        w.Command2_Click();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Firs_text->setText(first);
        p.last_text->setText(last);
        emit p.Command1[0]->Click();
        QCOMPARE(w.Combo1->currentIndex(), place);
        QCOMPARE(CaseIdOfItem(w.Combo1->currentText()), caseId);
        QVERIFY(w.Combo1->currentText().startsWith(first + '.' + last + "    ("));
        QCOMPARE(w.Text3->text(), first + '.' + last);
        const QStringList items = itemTexts(w.Combo1);
        QStringList sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), TextLess);
        QCOMPARE(items, sorted);
        QCOMPARE(items.size(), kNames.size());
    }

    // The type-ahead search over the sorted name list: the first item from the top whose
    // beginning equals the typed text, letter case aside (accents count).
    void typeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected"); // "" keeps the selection
        QTest::newRow("one letter") << "a"
                                    << "Ann.Lee 100002";
        QTest::newRow("case aside") << "ANN.L"
                                    << "Ann.Lee 100002";
        QTest::newRow("whole name") << "ann.lee"
                                    << "Ann.Lee 100002";
        QTest::newRow("past the namesakes") << "e"
                                            << "Ellen.Zhu 100008";
        QTest::newRow("accent counts") << "é"
                                       << "Émile.Roux 100003";
        QTest::newRow("accent in capitals") << "ÉMILE"
                                            << "Émile.Roux 100003";
        QTest::newRow("no accent, no Émile") << "em"
                                             << "";
        QTest::newRow("Zoe before Zoë") << "zo"
                                        << "Zoe.Adams 100009";
        QTest::newRow("Zoë itself") << "zoë"
                                    << "Zoë.Adams 100001";
        QTest::newRow("apostrophe") << "sean.o'"
                                    << "Sean.O'Brien 100006";
        QTest::newRow("nothing begins so") << "x"
                                           << "";
        QTest::newRow("longer than every item") << "ellen.zhu and more"
                                                << "";
    }
    void typeAhead() {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        start();
        for (const char* window : {"inqutel", "last_diag_Form"}) {
            Form& f = *forms::getByName(window);
            auto* list = f.findChild<QListWidget*>("List1");
            auto* box = f.findChild<QLineEdit*>("Text1");
            list->setCurrentRow(5);
            const QString before = named(list).at(5);
            box->setText(typed);
            QCOMPARE(named(list).at(list->currentRow()), selected.isEmpty() ? before : selected);
            box->clear(); // emptying the box keeps the selection
            QCOMPARE(named(list).at(list->currentRow()), selected.isEmpty() ? before : selected);
        }
    }

    // Over many lists and typed texts, the search finds exactly the first item whose folded text
    // begins with the typed text's, for lists it was filled with and lists it reads, typing on
    // letter by letter and starting again: accents typed apart, letters whose folding changes
    // their length (ß, İ, ŉ, ﬁ), Greek sigmas, Korean syllables typed in parts and characters
    // outside the basic plane.
    void typeAheadAsItemByItem() {
        std::mt19937 rng(7);
        const QStringList pieces{"a", "A", "b",      "é",      "É",  "e\u0301", "\u0301", "İ",     "i", "ı",
                                 ".", " ", "ß",      "SS",     "ẞ",  "Σ",       "ς",      "σ",     "ŉ", "ﬁ",
                                 "z", "𝒜", "\u1100", "\u1161", "가", "\u0308",  "\u00ff", "\u0178"};
        auto randomText = [&](int most) {
            QString t;
            for (int n = int(rng() % most) + 1; n > 0; --n)
                t += pieces[int(rng() % pieces.size())];
            return t;
        };
        auto itemByItem = [](const QStringList& items, const QString& text) {
            if (text.isEmpty()) return -1;
            for (int i = 0; i < items.size(); ++i)
                if (FoldedText(items[i]).startsWith(FoldedText(text))) return i;
            return -1;
        };
        for (int round = 0; round < 200; ++round) {
            QStringList items;
            for (int n = int(rng() % 40); n > 0; --n)
                items << randomText(6);
            QListWidget list;
            if (round % 2)
                FillSearchedList(&list, items);
            else
                list.addItems(items);
            QString typed;
            for (int k = 0; k < 30; ++k) {
                if (k % 5 == 0)
                    typed = !items.isEmpty() && k % 10 == 0 ? items[int(rng() % items.size())].left(2)
                                                            : randomText(2);
                else
                    typed += randomText(1);
                const int expected = itemByItem(items, typed);
                QCOMPARE(TypeAheadMatch(items, typed), expected);
                list.setCurrentRow(-1);
                TypeAheadSearch(&list, typed);
                QCOMPARE(list.currentRow(), expected);
            }
        }
    }
};

QTEST_MAIN(TestListOrder)
#include "test_list_order.moc"
