// The herb picker: its list in either language order, and adding the picked herb to the herbal
// prescription grid or to the prescription editor's herb list (which the editor then saves as
// codes): a herb already there refused in any case of its letters, OK with nothing picked, a herb
// gone from the table between the pick and OK, names with apostrophes and brackets, and the
// editor's flag reset on every close.
#include "controls/chameleonButton.h"
#include "herb_data_fixture.h"
#include "herbs/Addherbs.h"
#include "herbs/Herb.h"
#include "herbs/herb_grid.h"
#include "knowledgebase/editdis.h"
#include "shared/knowledge_names.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace HerbDataFixture;

namespace {
const QStringList kLatinOrder{"Cortex Nullus(Wu Gong)",    "Herba O'Brien (Wild)(O'Bu Cao)",
                              "Poria(Fu Ling)",            "Radix Astragali(Huang Qi)",
                              "Radix Ginseng(Ren Shen)",   "Rhizoma Pinelliae(Ban Xia)"};
const QStringList kPinYinOrder{"Ban Xia(Rhizoma Pinelliae)", "Fu Ling(Poria)",
                               "Huang Qi(Radix Astragali)",  "O'Bu Cao(Herba O'Brien (Wild))",
                               "Ren Shen(Radix Ginseng)",    "Wu Gong(Cortex Nullus)"};

void pick(Addherbs& p, const QString& item) {
    const int i = p.Combo1->findText(item, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(item));
    p.Combo1->setCurrentIndex(i);
}

// The grid's herb rows as "mark|Latin|Pin Yin|function|range|dosage".
QStringList gridRows(const HerbPrescriptionGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < HerbPrescriptionGrid::kColumns; ++c)
            cells << g.TextMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

// The user's part: the list in Pin Yin order or not, an item picked, OK.
std::function<void(Addherbs&)> pickAndOk(bool pinYinOrder, const QString& item) {
    return [pinYinOrder, item](Addherbs& p) {
        if (pinYinOrder) emit p.Command3->Click();
        pick(p, item);
        emit p.Command1->Click();
    };
}

QString herbList(const QString& disease) {
    return DataHandles.KnowledgeDb->db().scalar(R"(SELECT "3" FROM zycf WHERE "1" = ?1)", {disease}).toString();
}
} // namespace

class TestHerbPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;

    void start(const QString& sql = Herbs + Diseases) {
        folder = open(sql);
        ui = std::make_unique<FakeUi>();
        RegisterKnowledgeBaseWindows();
    }

    // The editor on a disease's herb tab.
    editdis& editor(const QString& disease) {
        editdis& e = forms::get<editdis>();
        e.Show(0);
        chooseItem(e.Combo1, disease);
        e.SSTab2->setCurrentIndex(2);
        return e;
    }

    // The herbal prescription of Bell's Palsy, a disease without syndromes: Poria, unmarked.
    Herb& herbWindow() {
        CurrentCase.CurDiseaseNo = 2;
        CurrentCase.CurDiseaseName = "Bell's Palsy";
        Herb& h = forms::get<Herb>();
        h.Show(0);
        return h;
    }

    // The herbal prescription's "Add Herbs"; `user` works the picker.
    void addToGrid(Herb& h, std::function<void(Addherbs&)> user) {
        ui->onModal("Addherbs", [user](Form& w) {
            QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
            user(static_cast<Addherbs&>(w));
        });
        emit h.Command3->Click();
    }

    // Add on the editor's herb tab; `user` works the picker.
    void add(editdis& e, std::function<void(Addherbs&)> user) {
        ui->onModal("Addherbs", [user](Form& w) {
            QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(1));
            user(static_cast<Addherbs&>(w));
        });
        emit e.Command1->Click();
    }

    // A target of the picker: the editor on Headache's herbs, or the herb grid of Bell's Palsy;
    // what it holds, and the way to open the picker on it.
    struct Target {
        std::function<QStringList()> texts;
        std::function<void(std::function<void(Addherbs&)>)> add;
    };
    Target target(bool toEditor) {
        if (toEditor) {
            editdis& e = editor("Headache");
            return {[&e] { return itemTexts(e.List3); }, [this, &e](auto user) { add(e, user); }};
        }
        Herb& h = herbWindow();
        return {[&h] { return gridRows(h.grid()); }, [this, &h](auto user) { addToGrid(h, user); }};
    }

  private slots:
    void cleanup() {
        closeAll();
        ui.reset();
        folder.reset();
    }

    void opensInLatinOrder() {
        start();
        Addherbs& p = forms::get<Addherbs>();
        p.Show(0);
        QCOMPARE(p.caption(), QString("Add herb to prescription"));
        QCOMPARE(itemTexts(p.Combo1), kLatinOrder);
        QCOMPARE(p.Combo1->currentIndex(), -1);
        QVERIFY(!p.Combo1->isEditable());
        QCOMPARE((QStringList{p.Command3->Caption(), p.Command1->Caption(), p.Command2->Caption()}),
                 (QStringList{"Pin Yin", "OK", "Cancel"}));
        // Wide enough for the longest item.
        QVERIFY(p.Combo1->width() >= p.Combo1->fontMetrics().horizontalAdvance(kLatinOrder[1]));
    }

    // A long pair of names shows whole in the box, and the window holds the box.
    void wideEnoughForTheLongestNames() {
        start();
        const QString latin = "Radix Pseudostellariae Heterophyllae O'Hara (cultivated)";
        DataHandles.KnowledgeDb->db().execute(
            R"(INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES ('H9', ?1, 'Tonifies qi', '9-30g', 'Tai Zi Shen'))",
            {latin});
        Addherbs& p = forms::get<Addherbs>();
        p.Show(0);
        const QString item = latin + "(Tai Zi Shen)";
        pick(p, item);
        QVERIFY(p.Combo1->width() >= p.Combo1->fontMetrics().horizontalAdvance(item) + 20);
        QVERIFY(p.Combo1->geometry().right() < p.width());
        emit p.Command3->Click();
        QCOMPARE(p.Combo1->currentText(), QString("Ban Xia(Rhizoma Pinelliae)"));
        QVERIFY(p.Combo1->width() >= p.Combo1->fontMetrics().horizontalAdvance("Tai Zi Shen(" + latin + ")") + 20);
    }

    // Typing into the closed list picks the first herb that begins so, blanks included; a blank
    // after a pause still opens the list.
    void typeAhead_data() {
        QTest::addColumn<bool>("pinYinOrder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("pinYin"); // the picked herb's, as the window keeps it
        QTest::newRow("Latin, across a blank") << false << "radix g" << "Radix Ginseng(Ren Shen)" << "Ren Shen";
        QTest::newRow("Latin, apostrophe and bracket")
            << false << "HERBA O'BRIEN (" << "Herba O'Brien (Wild)(O'Bu Cao)" << "O'Bu Cao";
        QTest::newRow("Pin Yin, across a blank") << true << "ren s" << "Ren Shen(Radix Ginseng)" << "Ren Shen";
        // "Radix Strauchia" comes first; "Radix Straußwurz" begins so only with ß folded into ss.
        QTest::newRow("Latin, ß typed as SS") << false << "RADIX STRAUSS"
                                              << "Radix Straußwurz(Da Si)"
                                              << "Da Si";
        QTest::newRow("nothing begins so: the pick stays")
            << false << "radix q" << "Radix Astragali(Huang Qi)" << "Huang Qi";
    }
    void typeAhead() {
        QFETCH(bool, pinYinOrder);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, pinYin);
        const QString strauchia =
            R"(INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES ('N5', 'Radix Strauchia', '', '', 'Shu Cao');)";
        start(Herbs + Diseases + OtherLetters + strauchia);
        Addherbs& p = forms::get<Addherbs>();
        p.Show(0);
        if (pinYinOrder) emit p.Command3->Click();
        p.Combo1->setFocus();
        QTest::keyClicks(p.Combo1, typed);
        QCOMPARE(p.Combo1->currentText(), picked);
        QVERIFY(!p.Combo1->view()->isVisible());
        QCOMPARE(p.ChosenHerbPinYin, pinYin);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClick(p.Combo1, Qt::Key_Space);
        QTRY_VERIFY(p.Combo1->view()->isVisible());
        p.Combo1->hidePopup();
        QCOMPARE(p.Combo1->currentText(), picked);
    }

    // Switching twice gives back the Latin order; each switch picks the first herb.
    void switchingTheOrder() {
        start();
        Addherbs& p = forms::get<Addherbs>();
        p.Show(0);
        emit p.Command3->Click();
        QCOMPARE(itemTexts(p.Combo1), kPinYinOrder);
        QCOMPARE(p.Command3->Caption(), QString("Latin"));
        QCOMPARE(p.Combo1->currentText(), QString("Ban Xia(Rhizoma Pinelliae)"));
        QCOMPARE((QStringList{p.ChosenHerbPinYin, p.ChosenHerbFunction, p.ChosenHerbRange}),
                 (QStringList{"Ban Xia", "Dries dampness, transforms phlegm", "3-9g"}));
        pick(p, "O'Bu Cao(Herba O'Brien (Wild))");
        QCOMPARE((QStringList{p.ChosenHerbPinYin, p.ChosenHerbFunction, p.ChosenHerbRange}),
                 (QStringList{"O'Bu Cao", "Clears heat, dries dampness", "3-6g"}));
        emit p.Command3->Click();
        QCOMPARE(itemTexts(p.Combo1), kLatinOrder);
        QCOMPARE(p.Command3->Caption(), QString("Pin Yin"));
        QCOMPARE(p.Combo1->currentText(), QString("Cortex Nullus(Wu Gong)"));
        QCOMPARE((QStringList{p.ChosenHerbPinYin, p.ChosenHerbFunction, p.ChosenHerbRange}),
                 (QStringList{"Wu Gong", "", ""}));
    }

    // --- Into the herbal prescription grid ------------------------------------------------------

    void addsToTheHerbGrid_data() {
        QTest::addColumn<bool>("pinYinOrder");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("row");
        QTest::newRow("Latin order") << false << "Radix Ginseng(Ren Shen)"
                                     << "**|Radix Ginseng|Ren Shen|Tonifies original qi, calms the mind|3-9g|";
        QTest::newRow("Pin Yin order") << true << "Huang Qi(Radix Astragali)"
                                       << "**|Radix Astragali|Huang Qi|Tonifies qi and raises yang|9-30g|";
        QTest::newRow("apostrophe and brackets, Latin order")
            << false << "Herba O'Brien (Wild)(O'Bu Cao)"
            << "**|Herba O'Brien (Wild)|O'Bu Cao|Clears heat, dries dampness|3-6g|";
        QTest::newRow("apostrophe and brackets, Pin Yin order")
            << true << "O'Bu Cao(Herba O'Brien (Wild))"
            << "**|Herba O'Brien (Wild)|O'Bu Cao|Clears heat, dries dampness|3-6g|";
        QTest::newRow("Null function and range") << false << "Cortex Nullus(Wu Gong)"
                                                 << "**|Cortex Nullus|Wu Gong|||";
    }
    void addsToTheHerbGrid() {
        QFETCH(bool, pinYinOrder);
        QFETCH(QString, item);
        QFETCH(QString, row);
        start();
        Herb& h = herbWindow();
        QCOMPARE(gridRows(h.grid()), (QStringList{"|Poria|Fu Ling|Drains dampness, CALMS THE MIND|9-15g|", "|||||"}));
        h.Command2->setEnabled(false);
        addToGrid(h, pickAndOk(pinYinOrder, item));
        QCOMPARE(ui->modalShown, QStringList{"Addherbs"});
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<Addherbs>());
        // After the last herb, marked, without a dosage; the grid still ends with an empty row.
        QCOMPARE(gridRows(h.grid()),
                 (QStringList{"|Poria|Fu Ling|Drains dampness, CALMS THE MIND|9-15g|", row, "|||||"}));
        QVERIFY(h.Command2->isEnabled());
        QCOMPARE(WindowSelectors.HerbsChanged, qint16(0));
        QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
        // OK of the herbal prescription stores the added herb's code once it has a dosage.
        h.grid().setTextMatrix(2, HerbPrescriptionGrid::DosageColumn, "6");
        emit h.Command1->Click();
        QCOMPARE(CurrentPrescription.CurHerbs,
                 HerbNamed(*DataHandles.KnowledgeDb, row.section('|', 1, 1), false)->code);
    }

    // A herb gone from the table between the pick and OK adds no row: not under its own name, and
    // not with what an earlier pick left behind. A herb changed meanwhile is added as it is now.
    void theHerbIsLookedUpAgainAtOk_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("row"); // empty: none added
        QTest::newRow("gone") << R"(DELETE FROM zymc WHERE "1" = 'H4')"
                              << QStringList{"Can not find the herb (Herba O'Brien (Wild))"} << "";
        QTest::newRow("renamed") << R"(UPDATE zymc SET "2" = 'Herba Nova' WHERE "1" = 'H4')"
                                 << QStringList{"Can not find the herb (Herba O'Brien (Wild))"} << "";
        QTest::newRow("its function and range changed")
            << R"(UPDATE zymc SET "3" = 'Cools blood', "4" = '1-2g' WHERE "1" = 'H4')" << QStringList{}
            << "**|Herba O'Brien (Wild)|O'Bu Cao|Cools blood|1-2g|";
    }
    void theHerbIsLookedUpAgainAtOk() {
        QFETCH(QString, change);
        QFETCH(QStringList, messages);
        QFETCH(QString, row);
        start();
        Herb& h = herbWindow();
        const QStringList before = gridRows(h.grid());
        bool stayed = false;
        QStringList offered;
        addToGrid(h, [&](Addherbs& p) {
            pick(p, "Radix Ginseng(Ren Shen)");
            pick(p, "Herba O'Brien (Wild)(O'Bu Cao)");
            DataHandles.KnowledgeDb->db().execute(change);
            emit p.Command1->Click();
            stayed = forms::isLoaded<Addherbs>();
            if (stayed) {
                offered = itemTexts(p.Combo1);
                emit p.Command2->Click();
            }
        });
        QCOMPARE(ui->texts(), messages);
        if (!messages.isEmpty()) QCOMPARE(ui->messages[0].style, 48);
        QStringList after = before;
        if (!row.isEmpty()) after.insert(after.size() - 1, row);
        QCOMPARE(gridRows(h.grid()), after);
        QCOMPARE(stayed, row.isEmpty());
        if (stayed) QVERIFY(!offered.contains("Herba O'Brien (Wild)(O'Bu Cao)"));
    }

    // --- Into the prescription editor ---------------------------------------------------------

    void addsToTheEditor_data() {
        QTest::addColumn<bool>("pinYinOrder");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Latin order") << false << "Radix Ginseng(Ren Shen)"
                                     << "Radix Ginseng(Ren Shen)"
                                     << "H3,H1";
        QTest::newRow("Pin Yin order: the entry stands Latin first")
            << true << "Huang Qi(Radix Astragali)"
            << "Radix Astragali(Huang Qi)"
            << "H3,H2";
        QTest::newRow("apostrophe and brackets, Pin Yin order")
            << true << "O'Bu Cao(Herba O'Brien (Wild))"
            << "Herba O'Brien (Wild)(O'Bu Cao)"
            << "H3,H4";
        QTest::newRow("apostrophe and brackets, Latin order")
            << false << "Herba O'Brien (Wild)(O'Bu Cao)"
            << "Herba O'Brien (Wild)(O'Bu Cao)"
            << "H3,H4";
    }
    void addsToTheEditor() {
        QFETCH(bool, pinYinOrder);
        QFETCH(QString, item);
        QFETCH(QString, entry);
        QFETCH(QString, saved);
        start();
        editdis& e = editor("Bell's Palsy");
        QCOMPARE(itemTexts(e.List3), QStringList{"Poria(Fu Ling)"});
        add(e, pickAndOk(pinYinOrder, item));
        QCOMPARE(ui->modalShown, QStringList{"Addherbs"});
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<Addherbs>());
        QCOMPARE(itemTexts(e.List3), (QStringList{"Poria(Fu Ling)", entry}));
        QCOMPARE(WindowSelectors.HerbsChanged, qint16(1));
        QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
        // The editor saves the entry as its herb's code.
        emit e.Command4->Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(herbList("2"), saved);
    }

    // A herb the target holds already, in any case of its letters, is refused in either order;
    // the picker stays open for another herb.
    void aHerbInTheTargetIsRefused_data() {
        QTest::addColumn<bool>("toEditor");
        QTest::addColumn<bool>("pinYinOrder");
        QTest::addColumn<QString>("item");
        for (const bool toEditor : {false, true}) {
            const char* target = toEditor ? "editor" : "herb grid";
            QTest::addRow("%s: Latin order", target) << toEditor << false << "Radix Ginseng(Ren Shen)";
            QTest::addRow("%s: Pin Yin order", target) << toEditor << true << "Ren Shen(Radix Ginseng)";
            QTest::addRow("%s: other case in the target", target) << toEditor << false << "Radix Astragali(Huang Qi)";
        }
    }
    void aHerbInTheTargetIsRefused() {
        QFETCH(bool, toEditor);
        QFETCH(bool, pinYinOrder);
        QFETCH(QString, item);
        start();
        bool stayed = false;
        const auto user = [&](Addherbs& p) {
            pickAndOk(pinYinOrder, item)(p);
            stayed = forms::isLoaded<Addherbs>();
            // Another herb can be picked afterwards.
            pick(p, pinYinOrder ? "Ban Xia(Rhizoma Pinelliae)" : "Rhizoma Pinelliae(Ban Xia)");
            emit p.Command1->Click();
        };
        Target t = target(toEditor);
        QStringList expected;
        if (toEditor) {
            // Headache's herbs: Radix Ginseng, then Radix Astragali in other letters.
            forms::get<editdis>().List3->item(1)->setText("RADIX ASTRAGALI(huang qi)");
            expected = t.texts() + QStringList{"Rhizoma Pinelliae(Ban Xia)"};
        } else {
            HerbPrescriptionGrid& g = forms::get<Herb>().grid();
            g.addHerb({QString(), "Radix Ginseng", "Ren Shen", "", "", ""});
            g.addHerb({QString(), "RADIX ASTRAGALI", "huang qi", "", "", ""});
            expected = t.texts();
            expected.insert(expected.size() - 1, "**|Rhizoma Pinelliae|Ban Xia|Dries dampness, transforms phlegm|3-9g|");
        }
        t.add(user);
        const QStringList after = t.texts();
        QVERIFY(stayed);
        QCOMPARE(ui->texts(), QStringList{"This herb is already in the prescription!"});
        QCOMPARE(ui->messages[0].style, 64);
        QCOMPARE(after, expected);
        QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
    }

    // A herb the target holds in other letters (ß written SS, Greek in capitals) is refused too.
    void aHerbInOtherLettersIsRefused_data() {
        QTest::addColumn<bool>("toEditor");
        QTest::addColumn<QString>("latin"); // as the target holds them
        QTest::addColumn<QString>("pinYin");
        QTest::addColumn<QString>("item");
        for (const bool toEditor : {false, true}) {
            const char* target = toEditor ? "editor" : "herb grid";
            QTest::addRow("%s: ß written SS", target) << toEditor << "RADIX STRAUSSWURZ"
                                                      << "DA SI"
                                                      << "Radix Straußwurz(Da Si)";
            QTest::addRow("%s: Greek in capitals", target) << toEditor << "ΚΡΌΚΟΣ"
                                                           << "ZANG HONG HUA"
                                                           << "Κρόκος(Zang Hong Hua)";
        }
    }
    void aHerbInOtherLettersIsRefused() {
        QFETCH(bool, toEditor);
        QFETCH(QString, latin);
        QFETCH(QString, pinYin);
        QFETCH(QString, item);
        start(Herbs + Diseases + OtherLetters);
        Target t = target(toEditor);
        if (toEditor)
            forms::get<editdis>().List3->item(1)->setText(latin + "(" + pinYin + ")");
        else
            forms::get<Herb>().grid().addHerb({QString(), latin, pinYin, "", "", ""});
        const QStringList before = t.texts();
        bool stayed = false;
        t.add([&](Addherbs& p) {
            pickAndOk(false, item)(p);
            stayed = forms::isLoaded<Addherbs>();
            emit p.Command2->Click();
        });
        QVERIFY(stayed);
        QCOMPARE(ui->texts(), QStringList{"This herb is already in the prescription!"});
        QCOMPARE(t.texts(), before);
    }

    void closingAddsNothing_data() {
        QTest::addColumn<bool>("toEditor");
        QTest::addColumn<int>("how"); // 0 OK with nothing picked, 1 Cancel, 2 the title-bar close
        for (const bool toEditor : {false, true}) {
            const char* target = toEditor ? "editor" : "herb grid";
            QTest::addRow("%s: OK with nothing picked", target) << toEditor << 0;
            QTest::addRow("%s: Cancel after a pick", target) << toEditor << 1;
            QTest::addRow("%s: the title-bar close after a pick", target) << toEditor << 2;
        }
    }
    void closingAddsNothing() {
        QFETCH(bool, toEditor);
        QFETCH(int, how);
        start();
        const auto user = [&](Addherbs& p) {
            if (how == 0) {
                emit p.Command1->Click();
                return;
            }
            pick(p, "Radix Ginseng(Ren Shen)");
            if (how == 1)
                emit p.Command2->Click();
            else
                p.close();
        };
        Target t = target(toEditor);
        const QStringList before = t.texts();
        t.add(user);
        const QStringList after = t.texts();
        QCOMPARE(ui->modalShown, QStringList{"Addherbs"});
        QVERIFY(!forms::isLoaded<Addherbs>());
        QVERIFY(ui->messages.empty());
        QCOMPARE(after, before);
        QCOMPARE(WindowSelectors.HerbsChanged, qint16(0));
        QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
    }

    // A herb table that cannot be read ends in the error report; the target keeps what it holds
    // and the flags stay 0.
    void aFailingListAddsNothing_data() {
        QTest::addColumn<bool>("toEditor");
        QTest::newRow("herb grid") << false;
        QTest::newRow("editor") << true;
    }
    void aFailingListAddsNothing() {
        QFETCH(bool, toEditor);
        start();
        Target t = target(toEditor);
        const QStringList before = t.texts();
        DataHandles.KnowledgeDb->db().execScript("ALTER TABLE zymc RENAME TO zymc_gone;");
        t.add([](Addherbs&) { QFAIL("the picker opened"); });
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->messages[0].text.startsWith("Error # ") &&
                     ui->messages[0].text.endsWith("\rbasicdat.MDB is damaged: its table zymc is missing."),
                 qPrintable(ui->messages[0].text));
        QVERIFY(!forms::isLoaded<Addherbs>());
        QCOMPARE(t.texts(), before);
        QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
        QCOMPARE(WindowSelectors.HerbsChanged, qint16(0));
    }

    // A herb deleted between the pick and OK is reported and not added; the list no longer
    // offers it, and another herb can be added.
    void aHerbGoneBeforeOk() {
        start();
        editdis& e = editor("Headache");
        const QStringList before = itemTexts(e.List3);
        QStringList offered;
        add(e, [&](Addherbs& p) {
            pick(p, "Herba O'Brien (Wild)(O'Bu Cao)");
            DataHandles.KnowledgeDb->db().execute(R"(DELETE FROM zymc WHERE "1" = 'H4')");
            emit p.Command1->Click();
            offered = itemTexts(p.Combo1);
            QCOMPARE(itemTexts(e.List3), before);
            QCOMPARE(WindowSelectors.HerbsChanged, qint16(0));
            pick(p, "Poria(Fu Ling)");
            emit p.Command1->Click();
        });
        QCOMPARE(ui->texts(), QStringList{"Can not find the herb (Herba O'Brien (Wild))"});
        QCOMPARE(ui->messages[0].style, 48);
        QVERIFY(!offered.contains("Herba O'Brien (Wild)(O'Bu Cao)"));
        QCOMPARE(offered.size(), kLatinOrder.size() - 1);
        QCOMPARE(itemTexts(e.List3), before + QStringList{"Poria(Fu Ling)"});
    }
};

QTEST_MAIN(TestHerbPicker)
#include "test_herb_picker.moc"
