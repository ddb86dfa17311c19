// Texts shown whole in the patient-record windows, with the longest names: every caption fits its
// label and keeps clear of the boxes, boxes show names from their beginning (and whole as a tool
// tip), date boxes show their whole date, the history's herb grid shows its titles and the
// longest herb names beside their dosages, the disease tree its names, and the inquiry's search
// list drops down as wide as its items.
#include "case_fixture.h"
#include "records/Inqu_Form.h"
#include "records/Old_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/frmPatientsBasic.h"
#include "records/inqutel.h"
#include "records/last_diag_Form.h"
#include "records/patient_items.h"
#include "records/record.h"
#include "shared/date_picker.h"
#include "shared/whole_texts.h"
#include "shared/window_parts.h"
#include "shell/windows_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
// A patient with the longest names the window takes, a disease and herbs with long names.
const QString kLongCase = QStringLiteral(R"SQL(
INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Address, Email, InsuranceCo, City,
                      DiseaseName, DiagDate, Pointers, Herbs, Dosage, Agent, Pmark) VALUES
  ('100007', 'Maximiliane-Friederike Anna-Katharina', 'Oberhollenzer-Wittgenstein von Hohenberg', 'Female',
   '1975-03-14', 'Kurfürstendamm 213, Hinterhaus, 3. Obergeschoss links', 'maximiliane@example.org',
   'Allgemeine Ortskrankenkasse Nordost', 'Berlin-Charlottenburg-Wilmersdorf', 'Headache with Dizziness',
   '2026-11-05', 'LI4,ST36', 'H003,H001', '10,120', 7, '3');
)SQL");

// The geometry of a widget in its window's coordinates.
QRect inWindow(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

bool isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}
} // namespace

class TestWholeTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::optional<FakeUi> ui;
    FakeMainMenus menus{false};

    void start() {
        folder = openCaseFolder(kCaseFixture + kLongCase);
        ui.emplace();
        RegisterAllWindows();
        menus = FakeMainMenus(false);
        setMainMenus(&menus);
    }

    Form& open(const QString& window) {
        if (window == "frmPatientsBasic" || window == "record") {
            auto& c = CurrentCase;
            c.CurFirstName = "Maximiliane-Friederike Anna-Katharina";
            c.CurLastName = "Oberhollenzer-Wittgenstein von Hohenberg";
            c.CurBirthDate = "1975-03-14";
        }
        // The history opens on the case with the long herb names.
        if (window == "Old_Form") CurrentCase.CurCaseId = "100007";
        Form& f = *forms::getByName(window);
        f.Show(0);
        if (window == "Sec_diag_Form") {
            auto& w = static_cast<Sec_diag_Form&>(f);
            chooseRow(w.Combo1, FindPatientItem(w.Combo1, "100007"));
        }
        return f;
    }

  private slots:
    void cleanup() {
        ui.reset();
        resetProgram();
    }

    // Each caption fits its label, and no label overlaps a box.
    void captionsFitAndKeepClear_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"frmPatientsBasic", "record", "Sec_diag_Form", "Old_Form", "Inqu_Form",
                              "inqutel", "last_diag_Form"})
            QTest::newRow(w) << w;
    }
    void captionsFitAndKeepClear() {
        QFETCH(QString, window);
        start();
        Form& f = open(window);
        QList<QWidget*> boxes;
        for (QWidget* w : f.findChildren<QWidget*>())
            if (isBox(w) && w->isVisibleTo(&f) && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
                boxes << w;
        for (QLabel* label : f.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&f) || label->text().isEmpty() || label->pixmap().cacheKey() != 0)
                continue;
            // The history's CaseID label lies under the ear-point box on purpose: the user does not see it.
            if (window == "Old_Form" && label->objectName() == "Label15") continue;
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
            else
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
            // The caption's text, where it is drawn, touches no box.
            QRect text = inWindow(label);
            if (!label->wordWrap()) {
                const QFontMetrics fm = label->fontMetrics();
                text = QRect(text.left(), text.top() + (text.height() - fm.height()) / 2,
                             fm.horizontalAdvance(label->text()) + 4, fm.height());
            }
            for (QWidget* box : boxes)
                QVERIFY2(!text.intersects(inWindow(box)),
                         qPrintable(label->text() + " touches " + box->objectName()));
        }
    }

    // Read-only boxes show the beginning of a long name, and the whole of it as a tool tip; written
    // again with the same text they still show its beginning.
    void boxesShowNamesFromTheirBeginning_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        const QString name = "Maximiliane-Friederike Anna-Katharina.Oberhollenzer-Wittgenstein von Hohenberg";
        QTest::newRow("first visit's patient") << "record"
                                               << "Text1" << name;
        QTest::newRow("follow-up's patient") << "Sec_diag_Form"
                                             << "Text3" << name;
        QTest::newRow("history's disease") << "Old_Form"
                                           << "Text4"
                                           << "Headache with Dizziness";
        QTest::newRow("patient window's first name") << "frmPatientsBasic"
                                                     << "Firs_text"
                                                     << "Maximiliane-Friederike Anna-Katharina";
    }
    void boxesShowNamesFromTheirBeginning() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, text);
        start();
        Form& f = open(window);
        auto* b = f.findChild<QLineEdit*>(box);
        QVERIFY(b);
        QCOMPARE(b->text(), text);
        QCOMPARE(b->cursorPosition(), 0);
        b->setText(text);
        QCOMPARE(b->cursorPosition(), 0);
        if (b->fontMetrics().horizontalAdvance(text) > b->width()) QCOMPARE(b->toolTip(), text);
    }

    // A part of a window torn down while one of its read-only boxes has the focus goes without a
    // fault.
    void partDestroyedWhileItsShownBoxHasTheFocus() {
        QWidget window;
        auto* part = new QWidget(&window);
        QLineEdit* box = NewShownBox(part, "Text6", QRect(0, 0, 100, 24));
        box->setText("100007");
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QVERIFY(box->hasFocus());
        delete part;
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == &window);
    }

    // A box the user has typed into shows its beginning again once the user leaves it.
    void typedBoxShowsItsBeginningWhenLeft() {
        start();
        frmPatientsBasic& p = static_cast<frmPatientsBasic&>(open("frmPatientsBasic"));
        QApplication::setActiveWindow(&p);
        p.text[5]->setFocus();
        QTest::keyClicks(p.text[5],
                         "Kurfuerstendamm 213, Hinterhaus, 3. Obergeschoss links, c/o Praxis Dr. Weber");
        auto* address = qobject_cast<QLineEdit*>(p.text[5]);
        QVERIFY(address->cursorPosition() > 0);
        p.Text2->setFocus();
        QCOMPARE(address->cursorPosition(), 0);
    }

    // Date boxes show their whole date, the calendar button beside it.
    void dateBoxesShowWholeDates_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("birth date") << "frmPatientsBasic"
                                    << "DTPicker1";
        QTest::newRow("first day") << "last_diag_Form"
                                   << "DTPicker1";
        QTest::newRow("last day") << "last_diag_Form"
                                  << "DTPicker2";
    }
    void dateBoxesShowWholeDates() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        start();
        auto* picker = open(window).findChild<DatePicker*>(box);
        QVERIFY(picker);
        // The widest day and month of the year.
        picker->setDate(QDate(2026, 12, 28));
        const int room = picker->width() - picker->height() - 8; // less the calendar button and frame
        QVERIFY2(picker->fontMetrics().horizontalAdvance(picker->text()) <= room, qPrintable(picker->text()));
    }

    // The history's herb grid: titles and the longest herb names whole, the dosages in view.
    void herbGridShowsWholeNames() {
        start();
        auto& h = static_cast<Old_Form&>(open("Old_Form"));
        QTableWidget* g = h.l_Grid;
        QCOMPARE(g->rowCount(), 3);
        int total = 0;
        for (int c = 0; c < g->columnCount(); ++c) {
            total += g->columnWidth(c);
            for (int r = 0; r < g->rowCount(); ++r) {
                const QTableWidgetItem* item = g->item(r, c);
                if (!item) continue;
                const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : g->font();
                const int needed = QFontMetrics(font).horizontalAdvance(item->text());
                QVERIFY2(needed < g->columnWidth(c), qPrintable(item->text()));
            }
        }
        QCOMPARE(g->item(2, 2)->text(), QString("120"));
        QVERIFY(total <= g->maximumViewportSize().width());
    }

    // The disease tree shows "Headache with Dizziness" whole, under its system.
    void diseaseTreeShowsWholeNames() {
        start();
        for (const char* window : {"record", "Sec_diag_Form"}) {
            Form& f = open(window);
            auto* tree = f.findChild<QTreeWidget*>("Outline2");
            QTreeWidgetItem* node = treeNode(tree, "Headache with Dizziness");
            QVERIFY(node);
            tree->expandAll();
            const QRect rect = tree->visualItemRect(node);
            const int textRight = rect.left() + tree->fontMetrics().horizontalAdvance(node->text(0));
            QVERIFY2(textRight < tree->viewport()->width(), window);
        }
    }

    // The follow-up visit's select bar shows the chosen patient's CaseID whole at the window's own
    // size (the size it has on a 1024 x 768 screen), for a short name and for the longest.
    void selectBarShowsTheCaseIdWhole_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("name");
        QTest::newRow("short name") << "100001"
                                    << "Ann.Lee";
        QTest::newRow("longest name") << "100007"
                                      << "Maximiliane-Friederike";
    }
    void selectBarShowsTheCaseIdWhole() {
        QFETCH(QString, caseId);
        QFETCH(QString, name);
        start();
        auto& w = static_cast<Sec_diag_Form&>(open("Sec_diag_Form"));
        QCOMPARE(w.size(), QSize(848, 504));
        QComboBox* bar = w.Combo1;
        bar->setCurrentIndex(FindPatientItem(bar, caseId));
        QVERIFY(bar->currentText().endsWith(caseId));
        // What the box shows, and the room its label has.
        const auto* fitted = dynamic_cast<const TailColumnCombo*>(bar);
        const QString shown = fitted ? fitted->shownText() : bar->currentText();
        QStyleOptionComboBox opt;
        opt.initFrom(bar);
        opt.frame = bar->hasFrame();
        const int room = bar->style()
                             ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, bar)
                             .width() -
                         2;
        QVERIFY2(bar->fontMetrics().horizontalAdvance(shown) <= room, qPrintable(shown));
        QVERIFY2(shown.endsWith(caseId), qPrintable(shown));
        QVERIFY2(shown.startsWith(name), qPrintable(shown));
        // The drop-down list is no wider than the screen, so its items' CaseIDs are in view.
        bar->showPopup();
        QVERIFY(bar->view()->window()->width() <= bar->screen()->availableGeometry().width());
        bar->hidePopup();
    }

    // An item ending in a column shown in less room than it needs: the column stays whole.
    void itemEndStaysWhole_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("room"); // in characters of the fixed-width font
        QTest::addColumn<QString>("shown");
        const QString item = "Ann.Lee" + QString(21, ' ') + "(3/4/1980)" + QString(57, ' ') + "100001";
        QTest::newRow("fits: as it is") << item << int(item.size()) << item;
        QTest::newRow("blanks shortened")
            << item << 60 << "Ann.Lee" + QString(21, ' ') + "(3/4/1980)" + QString(16, ' ') + "100001";
        QTest::newRow("two blanks at least, the padding gone, the rest cut")
            << item << 20 << "Ann.Lee (3/\u2026  100001";
        QTest::newRow("no room: the column alone") << item << 8 << "  100001";
        QTest::newRow("shorter than the column") << "1001" << 2 << "1001";
    }
    void itemEndStaysWhole() {
        QFETCH(QString, item);
        QFETCH(int, room);
        QFETCH(QString, shown);
        QFont fixed("DejaVu Sans Mono");
        fixed.setPointSize(9);
        const QFontMetrics fm(fixed);
        QCOMPARE(FitWithTail(item, 6, fm, fm.horizontalAdvance(QString(room, 'x'))), shown);
    }

    // The inquiry's search list drops down as wide as its longest item.
    void searchListDropsDownWhole() {
        start();
        auto& f = static_cast<Inqu_Form&>(open("Inqu_Form"));
        f.SSOption[0]->click();
        const QString longest =
            "Maximiliane-Friederike Anna-Katharina.Oberhollenzer-Wittgenstein von Hohenberg";
        QVERIFY(itemTexts(f.Combo1).contains(longest));
        QVERIFY(f.Combo1->view()->minimumWidth() >
                f.Combo1->view()->fontMetrics().horizontalAdvance(longest));
    }
};

QTEST_MAIN(TestWholeTexts)
#include "test_whole_texts.moc"
