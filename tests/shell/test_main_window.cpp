// The main window: its menu tree and toolbar, the "No record!" guard, the treatment lock, help, and
// the editing keys that stay with a text box over the menu shortcuts.
#include "atlas/Method.h"
#include "platform/help/help_engine.h"
#include "platform/sqlite/database.h"
#include "records/Inqu_Form.h"
#include "records/Sec_diag_Form.h"
#include "shared/date_picker.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/window_parts.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>

namespace {
// A window of another folder, standing in so that the main window can open it.
class StandIn : public Form {
  public:
    // Most kinds of window can be faked with this one class: the name goes to Form unchanged, and
    // the kind decides whether it opens as an MDI child or in a window of its own.
    StandIn(const QString& name, Kind kind) : Form(name, kind) {}
    void Form_Load() override { shown() << formName(); }
    static QStringList& shown() {
        static QStringList s;
        return s;
    }
};

const QStringList kModeless{"frmPatientsBasic", "Sec_diag_Form", "Inqu_Form", "inquherb", "Method"};
// The names to fake. cleanup unregisters this same list, so a test that registers a real window
// under one of these names needs no clean-up of its own. A name registered outside the list would
// stay for the next test.
const QStringList kStandIns{
    "Price",          "Add_Form",  "HerbDate", "editdis",  "frmPatientsBasic", "Sec_diag_Form", "theory",
    "frmtheo",        "tongueNew", "Pulsenew", "inquherb", "Extra_Form",       "Scalp",         "Circ",
    "form1",          "sspoint",   "ear",      "Method",   "Inqu_Form",        "MarkSearch",    "Sear_Form",
    "last_diag_Form", "mana_inv",  "Incomest", "doc_data", "inqutel"};

// Must run after RegisterAllWindows, because a later registration under the same name takes the
// place of the earlier one. Four names become MDI children; the others become top-level windows,
// whose opening the tests read from ui->modalShown.
void registerStandIns() {
    for (const QString& name : kStandIns) {
        const bool mdi =
            name == "frmPatientsBasic" || name == "Sec_diag_Form" || name == "Inqu_Form" || name == "Method";
        // The factory runs when a window is opened, long after this loop has ended, so it captures
        // the name and the flag by value.
        forms::registerForm(name, [name, mdi] {
            return new StandIn(name, mdi ? Form::Kind::MdiChild : Form::Kind::TopLevel);
        });
    }
}

// One patient row is enough to turn CaseTableEmpty from 1 to 0 and let the guarded commands pass
// "No record!". It runs as SQL on his_case.MDB, either as a start-up fixture or through a second
// connection.
const QString kCase = "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) "
                      "VALUES ('100001', 'Ann', 'Lee', 'Female', '2026-01-05', 'Headache', '3');";

// One menu item in flat form. walk produces these from the live menus and menuTree compares them
// with kTree, so both must use the same conventions for separators and missing indexes.
struct Entry {
    QString menu;
    int position;
    QString name;
    // Tells apart items that share a name, such as the fourteen CYCLE_ITEM entries numbered 0 to
    // 13. The value -1 means that the action has no "Index" property, which is not the same as
    // index 0.
    int index;
    QString caption;
    QString shortcut;
};

// The whole tree as the user sees it.
const QList<Entry> kTree = {
    {"Op", 0, "se", -1, "&Set Currency Unit", ""},
    {"Op", 1, "Cp", -1, "Se&t Password", ""},
    {"Op", 2, "Np", -1, "&No Password", ""},
    {"Op", 3, "Ph", -1, "Set Latin Herb in Reports", ""},
    {"Op", 4, "data", -1, "-", ""},
    {"Op", 5, "ddis", -1, "Add &Disease to Database", ""},
    {"Op", 6, "Ah", -1, "Add &Herb to Database", ""},
    {"Op", 7, "editprescription", -1, "&Edit Prescription", ""},
    {"Op", 8, "Pdc", -1, "&Print Disease Code", ""},
    {"Op", 9, "itv", -1, "-", ""},
    {"Op", 10, "Export", -1, "&Backup Data File", ""},
    {"Op", 11, "Im", -1, "&Restore Data File", ""},
    {"Op", 12, "sep", -1, "-", ""},
    {"Op", 13, "et", -1, "E&xit", ""},
    {"Tr", 0, "Diag_Item", 0, "&First Diagnosis", "F2"},
    {"Tr", 1, "Diag_Item", 1, "&Second Diagnosis", "F3"},
    {"Th", 0, "Yy", 0, "Theory", "Ctrl+T"},
    {"Th", 1, "bone", 0, "Bone-Length Measurement", "Ctrl+B"},
    {"Th", 2, "ot", -1, "Observation of the Tongue", "Ctrl+O"},
    {"Th", 3, "pulsem", -1, "Pulse Diagnosis", "Ctrl+P"},
    {"Th", 4, "iih", -1, "Inquire Info of Herbs", ""},
    {"Extra", 0, "Cm", 1, "Chong Channel", "Ctrl+C"},
    {"Extra", 1, "Cm", 2, "Dai Channel", ""},
    {"Extra", 2, "Cm", 3, "Yinwei Channel", ""},
    {"Extra", 3, "Cm", 4, "Yangwei Channel", ""},
    {"Extra", 4, "Cm", 5, "Yinqiao Channel", ""},
    {"Extra", 5, "Cm", 6, "Yangqiao Channel", ""},
    {"Extra", 6, "Cm", 7, "Fifteen Collaterals", "Ctrl+F"},
    {"Extra", 7, "head1", -1, "-", ""},
    {"Extra", 8, "scalp11", -1, "Scalp Acupuncture", ""},
    {"Mer", 0, "CYCLE_ITEM", 0, "Lung Meridian of Hand-Taiyin", "Ctrl+M"},
    {"Mer", 1, "CYCLE_ITEM", 1, "Large lntestine Meridian of Hand-Yangming", ""},
    {"Mer", 2, "CYCLE_ITEM", 2, "Stomach Meridian of Foot-Yangming", ""},
    {"Mer", 3, "CYCLE_ITEM", 3, "Spleen Meridian of Foot-Taiyin", ""},
    {"Mer", 4, "CYCLE_ITEM", 4, "Heart Meridian of Hand-Shaoyin", ""},
    {"Mer", 5, "CYCLE_ITEM", 5, "Small Intestine Meridian of Hand-Taiyang", ""},
    {"Mer", 6, "CYCLE_ITEM", 6, "Bladder Meridian of Foot-Taiyang", ""},
    {"Mer", 7, "CYCLE_ITEM", 7, "Kidney Meridian of Foot-Shaoyin", ""},
    {"Mer", 8, "CYCLE_ITEM", 8, "Pericardium Meridian of Hand-Jueyin", ""},
    {"Mer", 9, "CYCLE_ITEM", 9, "Sanjiao Meridian of Hand-Shaoyang", ""},
    {"Mer", 10, "CYCLE_ITEM", 10, "Gallbladder Meridian of Foot-Shaoyang", ""},
    {"Mer", 11, "CYCLE_ITEM", 11, "Liver Meridian of Foot-Jueyin", ""},
    {"Mer", 12, "CYCLE_ITEM", 12, "Du Meridian", ""},
    {"Mer", 13, "CYCLE_ITEM", 13, "Ren Meridian ", ""},
    {"Po", 0, "Point_ITEM", 1, "&Points", "Ctrl+E"},
    {"Po", 1, "Point_ITEM", 4, "&Specific Points", "Ctrl+S"},
    {"Po", 2, "Point_ITEM", 5, "&Auricular Points", "Ctrl+A"},
    {"Po", 3, "zf0", -1, "-", ""},
    {"Po", 4, "zf", -1, "&Method to select points", ""},
    {"zf", 0, "zf1", -1, "Selection of points by heavenly stems", ""},
    {"zf", 1, "zf2", -1, "Selection of points by reinforcing child", ""},
    {"zf", 2, "zf3", -1, "Selection of points by reinforcing mother and reducing son", ""},
    {"zf", 3, "zf4", -1, "Selection of points by time", ""},
    {"zf", 4, "zf5", -1, "Fei Teng Ba Fa", ""},
    {"zf", 5, "zf6", -1, "Ling Gui Ba Fa", ""},
    {"Mr", 0, "in", -1, "&Inquire Records", "F6"},
    {"Mr", 1, "qui", -1, "-", ""},
    {"Mr", 2, "Ma", -1, "&Mark Statistics", "F7"},
    {"Mr", 3, "st", -1, "&General Statistics", "F8"},
    {"Mr", 4, "it3", -1, "-", ""},
    {"Mr", 5, "Con", -1, "&Output ", "F9"},
    {"Mr", 6, "clearR", -1, "&Clear Records", ""},
    {"bd", 0, "inv", -1, "&Invoice", "F4"},
    {"bd", 1, "stin", -1, "Income &Statistics", ""},
    {"bd", 2, "vo", -1, "-", ""},
    {"bd", 3, "doc", -1, "&Doctor Information", "F5"},
    {"bd", 4, "padd", -1, "Inquire &Patient Information", ""},
    {"Hp", 0, "Co", -1, "&Contents", "F1"},
    {"Hp", 1, "it2", -1, "-", ""},
    {"Hp", 2, "harlune", -1, "Home &Page", ""},
    {"Hp", 3, "septran", -1, "-", ""},
    {"Hp", 4, "ab", -1, "&About", ""},
    {"Hp", 5, "regexit", -1, "&Exit", ""},
};

// A widget of one kind with the focus, and what the editing keys do to its text.
struct Focused {
    QWidget* widget = nullptr; // gets the keys
    // Left empty for widgets that hold no editable text, such as a list or a button. The test
    // takes an empty function as the sign that the menu shortcut should run instead.
    std::function<QString()> text;
    std::function<QString()> selected;
    std::function<void()> selectAll;
    std::function<void()> toEnd; // no selection, the cursor after the last character
    std::function<void()> undo;
};

// A template because QPlainTextEdit and QTextEdit have the same method names but no common text
// class to take as a parameter. The functions keep the bare pointer, so the box must outlive the
// result; here the parent window owns it.
template <class Edit> Focused documentBox(Edit* e) {
    return {e,
            [e] { return e->toPlainText(); },
            [e] { return e->textCursor().selectedText(); },
            [e] { e->selectAll(); },
            [e] { e->moveCursor(QTextCursor::End); },
            [e] { e->undo(); }};
}

// The focus widget and the edit are passed separately for the combo box: the keys go to the combo,
// while the text is read from its inner line edit. For the other callers both are the same widget.
Focused lineBox(QWidget* focus, QLineEdit* e) {
    return {focus,
            [e] { return e->text(); },
            [e] { return e->selectedText(); },
            [e] { e->selectAll(); },
            [e] { e->end(false); },
            [e] { e->undo(); }};
}

const QString kBoxText = QStringLiteral("Gongsun SP4");

// One widget of `kind` in `window`, holding kBoxText where it holds text, made the focus.
Focused makeFocused(const QString& kind, QWidget* window) {
    // The kind must match one of the names below exactly. With no match the result has a null
    // widget, which the caller would go on to use.
    Focused f;
    if (kind == "line box") {
        auto* e = new QLineEdit(kBoxText, window);
        f = lineBox(e, e);
    } else if (kind == "shown box") {
        QLineEdit* e = NewShownBox(window, "shown", QRect(0, 0, 200, 24));
        e->setText(kBoxText);
        f = lineBox(e, e);
    } else if (kind == "date box") {
        auto* e = new DatePicker(window);
        // This box holds a date and not kBoxText, which is why the test compares with the text it
        // read beforehand and not with the constant.
        e->setDate(QDate(2026, 3, 14));
        f = lineBox(e, e);
    } else if (kind == "text box") {
        f = documentBox(new QPlainTextEdit(kBoxText, window));
    } else if (kind == "shown text box") {
        auto* e = new ShownTextBox(window, "shownText", QRect(0, 0, 200, 80));
        e->setText(kBoxText);
        f = documentBox<QPlainTextEdit>(e);
    } else if (kind == "rich text box") {
        f = documentBox(new QTextEdit(kBoxText, window));
    } else if (kind == "combo box edit") {
        auto* c = new QComboBox(window);
        // Must come before lineEdit() is called, since a combo box that is not editable has no
        // line edit and returns null. The first item added becomes the current one, so the edit
        // then shows kBoxText.
        c->setEditable(true);
        c->addItem(kBoxText);
        f = lineBox(c, c->lineEdit());
    } else if (kind == "grid cell editor") {
        auto* g = new QTableWidget(2, 2, window);
        g->setItem(0, 0, new QTableWidgetItem(kBoxText));
        g->setCurrentCell(0, 0);
        // The editor exists only while the cell is being edited, so it has to be opened before
        // findChild can find it. The line edit found is the one that gets the keys, not the table.
        g->editItem(g->item(0, 0));
        auto* e = g->findChild<QLineEdit*>();
        f = lineBox(e, e);
    } else if (kind == "list") {
        auto* l = new QListWidget(window);
        l->addItem(kBoxText);
        l->setCurrentRow(0);
        // Only the widget is set here; the empty text function marks it as not a text box. The
        // button, the plain grid and the plain combo box below do the same.
        f.widget = l;
    } else if (kind == "button") {
        f.widget = new QPushButton("OK", window);
    } else if (kind == "grid") {
        auto* g = new QTableWidget(2, 2, window);
        g->setItem(0, 0, new QTableWidgetItem(kBoxText));
        g->setCurrentCell(0, 0);
        f.widget = g;
    } else if (kind == "combo box") {
        auto* c = new QComboBox(window);
        c->addItem(kBoxText);
        f.widget = c;
    }
    return f;
}

// Goes through the menu depth first. Positions start at 0 in each menu and count separators too,
// so "zf" is at position 4 in "Po" although only three commands stand before it.
void walk(QMenu* menu, QList<Entry>& out) {
    int pos = 0;
    for (QAction* a : menu->actions()) {
        // A separator is recorded as "-" whatever its text, to match kTree. The property is tested
        // for validity first, because toInt() on a missing one would give 0 and look like a real
        // index.
        out << Entry{menu->objectName(),
                     pos++,
                     a->objectName(),
                     a->property("Index").isValid() ? a->property("Index").toInt() : -1,
                     a->isSeparator() ? QStringLiteral("-") : a->text(),
                     a->shortcut().toString()};
        // The submenu follows its own item directly: "zf" at "Po" 4 is followed by "zf1" at "zf"
        // 0. kTree has to keep this order, since the two lists are compared by position.
        if (a->menu()) walk(a->menu(), out);
    }
}
} // namespace

// Each test starts the program anew with startWith, or by hand, and cleanup takes it down again.
// The main window, the form registry, the settings and the help window are shared by the whole
// process, so anything a test changes there must be undone in cleanup.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Stands in for the user's side: it records message boxes, modal windows and opened addresses,
    // so a test can check them without anyone answering a dialog.
    std::unique_ptr<FakeUi> ui;

    // The order matters. The folder and help files exist before the program loads, and the windows
    // are registered before MDIForm_Load, which disables the items whose window is not registered.
    // Without a case the Patients table is empty and CaseTableEmpty starts at 1.
    Acup& startWith(bool withCase) {
        TempProgramFolder::Options o;
        if (withCase) o.fixtureSql = {{"his_case.MDB", kCase}};
        folder = std::make_unique<TempProgramFolder>(o);
        folder->writeFile("orvane.hlp", "<html><body><h1>Manual</h1></body></html>");
        // The named anchors are the help topics. "COLL" is the keyword that the Fifteen
        // Collaterals item asks for, so removing it would make that command end in a message.
        folder->writeFile("theory.hlp",
                          "<html><body><a name=\"Yinyang\"></a><a name=\"COLL\"></a>x</body></html>");
        ui = std::make_unique<FakeUi>();
        RegisterAllWindows();
        registerStandIns();
        Acup::instance().MDIForm_Load(folder->path());
        // Both records are emptied after the start-up, so a test sees only what its own commands
        // opened.
        StandIn::shown().clear();
        ui->modalShown.clear();
        return Acup::instance();
    }

  private slots:
    // Qt Test calls this after each test function and each data row, also when a check has failed.
    // The folder is released last, after the windows and program state that were loaded from it.
    void cleanup() {
        // The timeout is a setting of the class, shared by all tests. It is restored here because
        // a failed check returns from the test at once and would skip a restore written at its
        // end.
        db::Database::setBusyTimeout(db::Database::DefaultBusyTimeout);
        Help::closeWindow();
        resetProgram();
        Acup::destroyInstance();
        for (const QString& n : kStandIns)
            forms::unregisterForm(n);
        ui.reset();
        folder.reset();
    }

    void menuTree() {
        Acup& a = startWith(false);
        QList<Entry> built;
        QStringList menus;
        for (QAction* m : a.menuBar()->actions()) {
            menus << m->menu()->objectName();
            walk(m->menu(), built);
        }
        QCOMPARE(menus, (QStringList{"Op", "Tr", "Th", "Extra", "Mer", "Po", "Mr", "bd", "Hp"}));
        // The sizes are compared before the loop. A failed QCOMPARE returns from the test, so
        // indexing both lists with the same i cannot run past the end of the shorter one.
        QCOMPARE(built.size(), kTree.size());
        QCOMPARE(built.size(), 73);
        int commands = 0;
        for (int i = 0; i < kTree.size(); ++i) {
            const Entry &want = kTree[i], &got = built[i];
            const QString where = QStringLiteral("%1 %2 %3").arg(want.menu).arg(want.position).arg(want.name);
            QVERIFY2(got.menu == want.menu && got.position == want.position, qPrintable(where));
            QCOMPARE(got.name, want.name);
            QCOMPARE(got.index, want.index);
            QCOMPARE(got.caption, want.caption);
            QCOMPARE(got.shortcut, want.shortcut);
            // Separators and the "zf" item, which only opens a submenu, are not commands: 73
            // entries less 10 separators less "zf" leaves the 62 checked below.
            if (want.caption != "-" && want.name != "zf") ++commands;
        }
        QCOMPARE(commands, 62);
        QVERIFY(a.Np->isCheckable());
    }

    void toolbar() {
        Acup& a = startWith(false);
        // An empty key stands for a separator. The table has 14 actions, 10 buttons and 4
        // separators, and the last action is a separator too.
        struct T {
            QString key, tip;
        };
        const QList<T> want = {{"1fd", "Treat new patient"},
                               {"2sd", "Treat old patient"},
                               {"", ""},
                               {"3add", "Add new diseases"},
                               {"4inq", "Inquire cases record"},
                               {"5ms", "Mark statistic"},
                               {"6gs", "General statistic"},
                               {"", ""},
                               {"7inv", "Manage and print invoice"},
                               {"8mail", "Edit doctor information"},
                               {"", ""},
                               {"9pri", "Output patient's records"},
                               {"10hlp", "Manual"},
                               {"", ""}};
        const auto actions = a.Toolbar1->actions();
        QCOMPARE(actions.size(), want.size());
        QSet<qint64> pictures;
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(actions[i]->isSeparator(), want[i].key.isEmpty());
            if (want[i].key.isEmpty()) continue;
            QCOMPARE(actions[i]->data().toString(), want[i].key);
            QCOMPARE(actions[i]->toolTip(), want[i].tip);
            QVERIFY(actions[i]->text().isEmpty());
            pictures << actions[i]->icon().pixmap(16, 16).toImage().cacheKey();
        }
        for (int n = 1; n <= 10; ++n) {
            const QImage img = ToolbarPicture(n).toImage();
            QCOMPARE(img.size(), QSize(16, 16));
            // Compares each picture with the ones before it, 45 pairs for 10 pictures. QImage's
            // operator compares the contents, so two equal drawings fail even when they are
            // separate images.
            for (int m = 1; m < n; ++m)
                QVERIFY(img != ToolbarPicture(m).toImage());
        }
    }

    void itemsWaitForTheirWindows() {
        cleanup();
        // A window that is not part of the program disables its items and buttons.
        folder = std::make_unique<TempProgramFolder>(
            TempProgramFolder::Options{.fixtureSql = {{"his_case.MDB", kCase}}});
        ui = std::make_unique<FakeUi>();
        RegisterAllWindows();
        // Must happen before MDIForm_Load, which sets the enabled state of items and buttons. This
        // window belongs to Second Diagnosis and its "2sd" button, and "Price" to the currency
        // item "se".
        forms::unregisterForm("Sec_diag_Form");
        forms::unregisterForm("Price");
        Acup::instance().MDIForm_Load(folder->path());
        Acup& a = Acup::instance();
        QVERIFY(!a.item("se")->isEnabled());
        QVERIFY(!a.item("Diag_Item", 1)->isEnabled());
        QVERIFY(!a.toolButton("2sd")->isEnabled());
        QVERIFY(a.item("Diag_Item", 0)->isEnabled());
        QVERIFY(a.toolButton("1fd")->isEnabled());
        QVERIFY(a.item("Cp")->isEnabled());
        QVERIFY(a.item("ab")->isEnabled());
        // Items that need no missing window stay enabled. This one and the manual button open help
        // and not a registered form.
        QVERIFY(a.item("Cm", 7)->isEnabled());
        QVERIFY(a.toolButton("10hlp")->isEnabled());
        // Reached anyway, a missing window says so and leaves nothing locked.
        a.Diag_Item_Click(1);
        // The handler was called directly, which gets past the disabled action, so it has to check
        // for the window itself.
        QCOMPARE(ui->lastText(), WindowMissingMessage("Sec_diag_Form"));
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
    }

    void noRecordGuard_data() {
        // The key into the map of handlers in noRecordGuard, which must have an entry for it.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("menusAfter");
        QTest::addColumn<bool>("toolbarAfter");
        // Each command starts with menus and toolbar disabled, as the toolbar dispatch leaves them.
        QTest::newRow("Second Diagnosis") << "2sd" << true << true;
        QTest::newRow("Inquire Records") << "in" << false << true;
        QTest::newRow("Mark Statistics") << "Ma" << false << true;
        // Here both stay disabled, which means the handler refused without touching either lock.
        // The rows differ in this, so a common clean-up at the end of the handlers would break
        // some of them.
        QTest::newRow("General Statistics") << "st" << false << false;
        QTest::newRow("Output") << "Con" << false << false;
        QTest::newRow("Invoice") << "inv" << false << false;
        QTest::newRow("Income Statistics") << "stin" << false << false;
        QTest::newRow("Inquire Patient Information") << "padd" << false << false;
        QTest::newRow("Clear Records") << "clearR" << false << true;
    }
    void noRecordGuard() {
        QFETCH(QString, command);
        QFETCH(bool, menusAfter);
        QFETCH(bool, toolbarAfter);
        Acup& a = startWith(false);
        // Checks the starting point: 1 means that the case table was found empty at start-up, the
        // condition the guard tests.
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
        a.setMenusEnabled(false);
        a.setToolbarEnabled(false);
        // The handlers are called directly. Triggering the menu actions would do nothing here,
        // because the menus have just been disabled.
        const QMap<QString, std::function<void()>> run{
            {"2sd", [&] { a.Diag_Item_Click(1); }}, {"in", [&] { a.in_Click(); }},
            {"Ma", [&] { a.Ma_Click(); }},          {"st", [&] { a.st_Click(); }},
            {"Con", [&] { a.Con_Click(); }},        {"inv", [&] { a.inv_Click(); }},
            {"stin", [&] { a.stin_Click(); }},      {"padd", [&] { a.padd_Click(); }},
            {"clearR", [&] { a.clearR_Click(); }}};
        // A command without an entry in the map would yield an empty function, and calling that
        // throws.
        run[command]();
        QCOMPARE(ui->texts(), QStringList{"No record!"});
        QCOMPARE(ui->messages[0].style, 64);
        QVERIFY(StandIn::shown().isEmpty());
        QVERIFY(ui->modalShown.isEmpty());
        QCOMPARE(a.menusEnabled(), menusAfter);
        QCOMPARE(a.toolbarEnabled(), toolbarAfter);
    }

    // The counterpart of noRecordGuard: with one case in the table, three of the same handlers
    // open their windows, in the order of the calls, and show no message.
    void guardedCommandsRunWithCases() {
        Acup& a = startWith(true);
        a.Ma_Click();
        a.st_Click();
        a.padd_Click();
        QCOMPARE(ui->modalShown, (QStringList{"MarkSearch", "Sear_Form", "inqutel"}));
        QVERIFY(ui->messages.empty());
    }

    void firstDiagnosisLocksUntilTheTreatmentEnds_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::newRow("menu") << false;
        QTest::newRow("toolbar 1fd") << true;
    }
    // Follows the lock from start to end. While the treatment is open the handlers are called
    // directly as well, so they must refuse a second treatment themselves and cannot rely on
    // disabled menu actions.
    void firstDiagnosisLocksUntilTheTreatmentEnds() {
        QFETCH(bool, fromToolbar);
        Acup& a = startWith(false);
        // A case saved since the start-up: First Diagnosis reads the table again.
        {
            db::Database cases;
            // A second connection adds the row behind the program's back. The braces end its life
            // before the command runs.
            cases.open(folder->file("his_case.MDB"));
            cases.execScript(kCase);
        }
        // Still 1 although the row is there: the flag is a stored value that changes only when the
        // table is read again. After the command it is 0.
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
        fromToolbar ? a.Toolbar1_ButtonClick("1fd") : a.item("Diag_Item", 0)->trigger();
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        QCOMPARE(StandIn::shown(), QStringList{"frmPatientsBasic"});
        QVERIFY(forms::findLoaded("frmPatientsBasic")->isShown());
        QVERIFY(ui->modalShown.isEmpty()); // modeless
        QVERIFY(!a.menusEnabled());
        QVERIFY(!a.toolbarEnabled());
        // No second treatment over the first one, by shortcut, menu or toolbar.
        a.Diag_Item_Click(0);
        a.Diag_Item_Click(1);
        a.Toolbar1_ButtonClick("2sd");
        QCOMPARE(StandIn::shown(), QStringList{"frmPatientsBasic"});
        // A window closing while the treatment is open does not unlock.
        EnableMainMenus("MarkSearch");
        // Only the name passed to EnableMainMenus differs between this call and the one that
        // unlocks. The lock therefore belongs to the treatment window and not to whichever window
        // closes last.
        QVERIFY(!a.menusEnabled() && !a.toolbarEnabled());
        // The treatment's own exit does.
        EnableMainMenus("frmPatientsBasic");
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
    }

    // The case row matters: without it the "No record!" guard alone could keep the windows from
    // opening, and the test would show nothing about the lock.
    void shortcutsOfLockedMenusDoNothing() {
        Acup& a = startWith(true);
        a.show();
        a.setMenusEnabled(false);
        a.item("Diag_Item", 1)->trigger();
        a.item("Con")->trigger();
        QVERIFY(StandIn::shown().isEmpty());
        QVERIFY(ui->modalShown.isEmpty());
    }

    void lockedMenusLeaveTheirAccessKeysToTheWindows() {
        Acup& a = startWith(true);
        a.show();
        QApplication::setActiveWindow(&a);
        // Reads the titles with their "&" marks. Locking removes the marks and unlocking must put
        // them back in the same place, as in "M&anagement", where the access key is not the first
        // letter.
        auto titles = [&] {
            QStringList out;
            for (QMenu* m : {a.Op, a.Tr, a.Mr, a.bd})
                out << m->title();
            return out;
        };
        a.setMenusEnabled(false);
        QCOMPARE(titles(), (QStringList{"Option", "Treat", "Record", "Management"}));
        // A treatment window's box with the access key of the locked "M&anagement" gets the key.
        Form child("AccessKeyChild", Form::Kind::MdiChild);
        // Its access key is Alt+A, the same as that of "M&anagement". If the locked menu kept its
        // mark, two holders would claim the key and the box might not be clicked.
        auto* box = new QCheckBox("&Auricular Treat", &child);
        child.Show(0);
        QApplication::setActiveWindow(&a);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
        // The access key clicks the box a moment later.
        QTRY_VERIFY(box->isChecked());
        child.Unload();
        a.setMenusEnabled(true);
        QCOMPARE(titles(), (QStringList{"&Option", "&Treat", "&Record", "M&anagement"}));
    }

    // The standard editing keys act on the text box, shown box, date box, combo box's edit or grid
    // cell editor that has the focus, in an MDI child and in a window of its own; with the focus
    // anywhere else Ctrl+C and Ctrl+A are the menu shortcuts.
    void editingKeysStayWithTheFocusedTextBox_data() {
        QTest::addColumn<QString>("window"); // "MDI child" or "top-level"
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("outcome"); // what the keys did to the box, or the window opened
        // The names must match the branches of makeFocused. Two window kinds by eight text kinds
        // by two keys give 32 rows, and the four other widgets below add 16.
        const QStringList textKinds{"line box",       "shown box",     "date box",       "text box",
                                    "shown text box", "rich text box", "combo box edit", "grid cell editor"};
        for (const char* window : {"MDI child", "top-level"}) {
            for (const QString& kind : textKinds) {
                auto row = [&](const char* keys, const char* outcome) {
                    QTest::addRow("%s, %s, %s", window, qPrintable(kind), keys)
                        << window << kind << QKeySequence(keys) << outcome;
                };
                row("Ctrl+C", "copied");
                row("Ctrl+A", "selected");
            }
            // Here the outcome is the name of the window that the menu shortcut opens: Ctrl+C
            // belongs to "Chong Channel" and Ctrl+A to "Auricular Points". "combo box" is the one
            // that cannot be edited, unlike "combo box edit" above.
            for (const char* kind : {"list", "button", "grid", "combo box"}) {
                QTest::addRow("%s, %s, Ctrl+C", window, kind)
                    << window << kind << QKeySequence("Ctrl+C") << "Extra_Form";
                QTest::addRow("%s, %s, Ctrl+A", window, kind)
                    << window << kind << QKeySequence("Ctrl+A") << "ear";
            }
        }
        // The other editing keys, which no menu item takes, act on the box all the same.
        for (const char* kind :
             {"line box", "text box", "rich text box", "combo box edit", "grid cell editor"}) {
            // Only the first pair names its type; the list's element type is deduced from it and
            // the others convert. Eight key pairs for five kinds of box give 40 rows.
            for (auto [keys, outcome] : {std::pair{"Ctrl+X", "cut"},
                                         {"Shift+Del", "cut"},
                                         {"Ctrl+V", "pasted"},
                                         {"Shift+Ins", "pasted"},
                                         {"Ctrl+Ins", "copied"},
                                         {"Ctrl+Z", "undone"},
                                         {"Ctrl+Y", "redone"},
                                         {"Ctrl+Shift+Z", "redone"}})
                QTest::addRow("MDI child, %s, %s", kind, keys)
                    << "MDI child" << kind << QKeySequence(keys) << outcome;
        }
        // A shown box is not changed by them.
        for (const char* kind : {"shown box", "shown text box"})
            for (const char* keys : {"Ctrl+X", "Ctrl+V", "Ctrl+Z"})
                QTest::addRow("MDI child, %s, %s", kind, keys)
                    << "MDI child" << kind << QKeySequence(keys) << "unchanged";
    }
    // Puts the box into the state that the outcome needs, sends one key combination and checks the
    // box, the clipboard and the windows opened. The preparation must leave something for the key
    // to do, or a key that is ignored would pass too.
    void editingKeysStayWithTheFocusedTextBox() {
        QFETCH(QString, window);
        QFETCH(QString, kind);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, outcome);
        Acup& a = startWith(false);
        a.show();
        Form child("KeysChild", window == "MDI child" ? Form::Kind::MdiChild : Form::Kind::TopLevel);
        child.resize(400, 300);
        Focused f = makeFocused(kind, &child);
        child.Show(0);
        // Focus works only in the active window. An MDI child lies inside the main window, so the
        // main window is activated for it; a top-level form is activated itself.
        QApplication::setActiveWindow(window == "MDI child" ? static_cast<QWidget*>(&a) : &child);
        f.widget->setFocus();
        QVERIFY(f.widget->hasFocus());
        const QString before = f.text ? f.text() : QString();
        QClipboard* clipboard = QApplication::clipboard();
        // A known text replaces whatever the row before left. It shows that a copy really changed
        // the clipboard, and it is also what the paste rows insert.
        clipboard->setText("clipboard");
        if (outcome == "copied" || outcome == "cut") f.selectAll();
        // For "selected" this clears any selection, so the key itself has to make one. For
        // "pasted" it puts the cursor at the end, so "Gongsun SP4" becomes "Gongsun SP4clipboard".
        if (outcome == "selected" || outcome == "pasted") f.toEnd();
        if (outcome == "undone" || outcome == "redone") {
            f.toEnd();
            // Undo needs a step to take back, and typing makes one: "Gongsun SP4" becomes "Gongsun
            // SP4x". Text set by the program would not serve as that step.
            QTest::keyClick(f.widget, Qt::Key_X);
            QCOMPARE(f.text(), before + "x");
            // Redo needs a step already undone. The undo is called directly, not by key, so a redo
            // row does not depend on the undo shortcut.
            if (outcome == "redone") f.undo();
        }
        // The rows use single combinations, so the first element is the whole shortcut.
        const QKeyCombination k = keys[0];
        QTest::keyClick(f.widget, k.key(), k.keyboardModifiers());

        if (!f.text) {
            // Not a text box: the menu item of the shortcut ran.
            QCOMPARE(ui->modalShown, QStringList{outcome});
            return;
        }
        // An empty list shows that the menu shortcut did not run as well as the box's own action.
        QVERIFY2(ui->modalShown.isEmpty(), qPrintable(ui->modalShown.join(",")));
        QVERIFY(ui->messages.empty());
        if (outcome == "copied") {
            QCOMPARE(clipboard->text(), before);
            QCOMPARE(f.text(), before);
        } else if (outcome == "selected") {
            QCOMPARE(f.selected(), before);
        } else if (outcome == "cut") {
            QCOMPARE(clipboard->text(), before);
            QCOMPARE(f.text(), QString());
        } else if (outcome == "pasted") {
            QCOMPARE(f.text(), before + "clipboard");
        } else if (outcome == "undone") {
            QCOMPARE(f.text(), before);
        } else if (outcome == "redone") {
            QCOMPARE(f.text(), before + "x");
        } else {
            // The "unchanged" rows end here: cut, paste and undo must leave a shown box as it was.
            QCOMPARE(f.text(), before);
        }
    }

    // The point box of the point-selection window, where Ctrl+C opened the Chong Channel.
    void pointBoxOfThePointSelectionWindowCopies() {
        Acup& a = startWith(false);
        forms::registerForm("Method", [] { return new Method(); });
        ui->system.clock = QDateTime(QDate(2026, 12, 8), QTime(8, 58));
        // The clock and this setting are fixed before the window opens, as the exact text expected
        // at the end should not depend on when the test runs.
        SelectionClock.UsePresentTime = -1;
        a.show();
        a.item("zf1")->trigger();
        auto& m = forms::get<Method>();
        QVERIFY(m.isShown());
        QApplication::setActiveWindow(&a);
        m.Text1->setFocus();
        // Select and then copy; in the other order there might be nothing selected to copy. Both
        // keys are menu shortcuts too, so the empty modalShown below covers both.
        QTest::keyClick(m.Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m.Text1, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(ui->modalShown.isEmpty());
        // The leading spaces are part of the box's text, so the copy has to keep them.
        QCOMPARE(QApplication::clipboard()->text(), QString("        Kunlun(BL60)"));
    }

    // Checks that the index of a menu item reaches the shared selectors: item 13 of the meridians
    // gives 13, "zf3" gives 3 and "zf5" gives 5.
    void selectorsAreSetBeforeTheWindowOpens() {
        Acup& a = startWith(false);
        a.item("CYCLE_ITEM", 13)->trigger();
        QCOMPARE(WindowSelectors.CurrentMeridianIndex, qint16(13));
        QCOMPARE(ui->modalShown, QStringList{"Circ"});
        a.item("Cm", 2)->trigger();
        QCOMPARE(WindowSelectors.CurrentExtraChannel, qint16(2));
        a.item("zf3")->trigger();
        QCOMPARE(WindowSelectors.TimeSelectionMode, qint16(3));
        // The pointer is kept to compare later. The same address together with a single recorded
        // load shows that the second command reused the open window and changed only the selector.
        Form* method = forms::findLoaded("Method");
        QVERIFY(method && method->isShown());
        a.item("zf5")->trigger(); // an open window is not loaded again
        QCOMPARE(WindowSelectors.TimeSelectionMode, qint16(5));
        QCOMPARE(forms::findLoaded("Method"), method);
        QCOMPARE(StandIn::shown().count("Method"), 1);
    }

    void helpAndHomePage() {
        Acup& a = startWith(false);
        // Shares its name and selector with the channel items but opens a help topic, looked up by
        // keyword in theory.hlp.
        a.item("Cm", 7)->trigger();
        QCOMPARE(WindowSelectors.CurrentExtraChannel, qint16(7));
        QCOMPARE(Help::lastRequest().command, Help::Key);
        QCOMPARE(Help::lastRequest().keyword, QStringLiteral("COLL"));
        QVERIFY(Help::lastRequest().path.endsWith("/theory.hlp"));
        QVERIFY(Help::window() && Help::window()->isVisible());
        QVERIFY(ui->messages.empty());

        // Disabled beforehand to show that the manual button leaves the lock alone, unlike the
        // buttons that open a window.
        a.setToolbarEnabled(false);
        a.Toolbar1_ButtonClick("10hlp");
        QCOMPARE(Help::lastRequest().command, Help::Contents);
        QVERIFY(Help::lastRequest().path.endsWith("/orvane.hlp"));
        QVERIFY(Help::window()->toPlainText().contains("Manual"));
        QVERIFY(!a.toolbarEnabled()); // not touched

        a.item("harlune")->trigger();
        QCOMPARE(ui->system.openedAddresses.size(), 1);

        // Two different failures follow. First the file itself is missing; then theory.hlp exists
        // but has lost its "COLL" anchor, and the message names the topic as well as the file.
        QFile::remove(folder->file("orvane.hlp"));
        a.item("Co")->trigger();
        QVERIFY(ui->lastText().startsWith("Can not find the help file "));
        QVERIFY(ui->lastText().contains("orvane.hlp"));
        folder->writeFile("theory.hlp", "<html><body>nothing here</body></html>");
        a.Cm_Click(7);
        QCOMPARE(ui->lastText(), QStringLiteral("The help topic \"COLL\" is not in theory.hlp."));
    }

    void failingHandlerLeavesMenusConsistent() {
        Acup& a = startWith(true);
        DataHandles.CaseDb->close(); // the next read of the case table fails
        a.item("Diag_Item", 0)->trigger();
        // Exactly one message: the error is reported once, and no window opens on top of it.
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->lastText().startsWith("Error # "));
        // The command fails partway, so the lock must be given back on the error path too, or the
        // user would be left with dead menus.
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
        QVERIFY(StandIn::shown().isEmpty());
    }

    // A window whose load fails (here: the case database held by another program) is gone again,
    // and the menus and toolbar are as they were before the command.
    void windowWhoseLoadFailsLeavesTheMenusAsTheyWere_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command"); // a menu item, or a toolbar key
        QTest::newRow("Second Diagnosis, menu") << "Sec_diag_Form"
                                                << "Diag_Item";
        QTest::newRow("Second Diagnosis, toolbar") << "Sec_diag_Form"
                                                   << "2sd";
        QTest::newRow("Inquire Records, menu") << "Inqu_Form"
                                               << "in";
        QTest::newRow("Inquire Records, toolbar") << "Inqu_Form"
                                                  << "4inq";
    }
    // Runs the same command twice, first with the database locked and then free. The second run
    // shows that the failure left behind no half-open window and no lock that would block a retry.
    void windowWhoseLoadFailsLeavesTheMenusAsTheyWere() {
        QFETCH(QString, window);
        QFETCH(QString, command);
        // A short wait, so that a read against the locked database fails soon and not after the
        // default timeout. cleanup restores the default.
        db::Database::setBusyTimeout(100);
        Acup& a = startWith(true);
        forms::registerForm(window, [window]() -> Form* {
            if (window == "Inqu_Form") return new Inqu_Form();
            return new Sec_diag_Form();
        });
        // Takes the user's route: an indexed menu item, a plain menu item or a toolbar button.
        // trigger() does nothing on a disabled action, so the second call also depends on the lock
        // having been released.
        auto give = [&] {
            if (command == "Diag_Item")
                a.item(command, 1)->trigger();
            else if (command == "in")
                a.item(command)->trigger();
            else
                a.toolButton(command)->trigger();
        };
        db::Database other;
        other.open(folder->file("his_case.MDB"));
        // The exclusive transaction keeps the program's own connection from reading until the
        // COMMIT below.
        other.execScript("BEGIN EXCLUSIVE");
        give();
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->lastText().startsWith("Error # "), qPrintable(ui->lastText()));
        QVERIFY(!forms::isLoaded(window));
        // Objects given to deleteLater() go only when their deferred delete event is handled. No
        // event loop runs at this point, so the events are sent by hand before the list of
        // subwindows is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.mdiArea()->subWindowList().isEmpty());
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
        // Once the other program lets go, the same command opens the window.
        other.execScript("COMMIT");
        give();
        // Still one message, the one from the first try, so the second try added none.
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(forms::isLoaded(window));
        QVERIFY(!a.menusEnabled());
    }
};

// Creates the application object that widgets need and runs the test slots. The .moc file included
// below it is needed because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
