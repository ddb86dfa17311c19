// The prescription point grid: filling from code lists, ear rows, the marks and the column
// clicks, point insertion, the collection at OK under its limits, and the grid lent to the
// point viewer and the point adder.
#include "platform/forms/twips.h"
#include "prescription/point_grid.h"
#include "shared/program_state.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QTest>
#include <map>

namespace {
// Widths in twips for the four columns mark, code, location and function. Filling body points
// keeps them; adding ear rows replaces them with kEarGridWidths, which the tests compare against.
constexpr GridWidths kFilled{320, 530, 4420, 5030};

// A small point table: LI4 and GB20 with texts, ST36 with a Null function; EX1 is missing.
std::optional<PointText> lookup(const QString& code) {
    static const std::map<QString, PointText> table{
        {"LI4", {QString("Hand"), QString("Pain")}},
        {"GB20", {QString("Neck"), QString("Headache")}},
        {"ST36", {QString("Leg"), std::nullopt}},
    };
    const auto it = table.find(code);
    // A code outside the table gives no PointText at all, while ST36 gives one whose function is
    // Null. Both end as an empty function cell, but a missing code also has no location. The
    // search is case-sensitive, so "li4" finds nothing here.
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Every row below the header as "mark|code|location|function|kind".
QStringList rowsOf(const PrescriptionPointGrid& g) {
    QStringList out;
    // Row 0 holds the headings, so the walk starts at 1 and ends with the blank last row. That row
    // comes out as "||||blank", which lets each comparison also prove that the blank row is still
    // at the end.
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << g.TextMatrix(r, c);
        // The kind is asked for after isDataRow() has said yes, so the blank row gets its own word
        // instead of a kind. Texts are compared raw: a filled location or function cell begins
        // with a space, as in "|LI4| Hand| Pain|body", and a Null one is empty without it.
        cells << (g.isDataRow(r) ? (g.kind(r) == PointKind::Ear ? "ear" : "body") : "blank");
        out << cells.join('|');
    }
    return out;
}

// Makes n distinct codes of exactly `width` characters: a "P" and the number padded with zeros.
// codes(25, 3) runs from P00 to P24. The number must fit in width - 1 digits, or the code grows
// longer and the length sums in collectionLimits no longer hold.
QStringList codes(int n, int width) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString("P%1").arg(i, width - 1, 10, QChar('0'));
    return out;
}
} // namespace

// Tests the grid as a model without a window, except for viewShowsTheModel, which puts a view over
// it. Qt Test calls init() and cleanup() around each data row, so a FakeUi records the messages
// and modal windows of that row alone. Most expectations go through rowsOf(), which shows order,
// marks, texts and kinds at once, so a row that moved or lost its mark fails the comparison.
class TestPointGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeUi> ui;

  private slots:
    void init() { ui = std::make_unique<FakeUi>(); }
    void cleanup() {
        // The program state is reset while the FakeUi still exists; the fake goes last.
        resetProgram();
        // Registrations outlive a test function. missingViewerSaysSo expects that neither window
        // is registered, so a "grph" left over from pointViewerOverTheLentGrid would change its
        // result.
        forms::unregisterForm("grph");
        forms::unregisterForm("Addpoint");
        ui.reset();
    }

    void fillFromACodeList_data() {
        QTest::addColumn<QString>("list");
        // Codes of an earlier treatment. One already in the list gets its row marked; the others
        // are appended as marked rows.
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("three points, one not in the table")
            << "LI4,GB20,EX1" << QStringList{}
            << QStringList{"|LI4| Hand| Pain|body", "|GB20| Neck| Headache|body", "|EX1|||body", "||||blank"};
        QTest::newRow("Null function")
            << "ST36" << QStringList{} << QStringList{"|ST36| Leg||body", "||||blank"};
        QTest::newRow("empty list: no data row") << "" << QStringList{} << QStringList{"||||blank"};
        QTest::newRow("empty items dropped")
            << ",LI4,,EX1," << QStringList{}
            << QStringList{"|LI4| Hand| Pain|body", "|EX1|||body", "||||blank"};
        // GB20 is in the list, so its existing row 2 is marked and not repeated. ST36 and EX1 are
        // not, so they follow as rows 3 and 4, already marked, EX1 without texts because the table
        // lacks it.
        QTest::newRow("earlier treatment: marks, then its own points")
            << "LI4,GB20" << QStringList{"GB20", "ST36", "EX1"}
            << QStringList{"|LI4| Hand| Pain|body", "**|GB20| Neck| Headache|body", "**|ST36| Leg||body",
                           "**|EX1|||body", "||||blank"};
        // "li4" does not match the row LI4, so LI4 stays unmarked and li4 gets a row of its own.
        // insertChosen() is less strict and treats the two as the same point.
        QTest::newRow("earlier codes compare exactly")
            << "LI4" << QStringList{"li4"}
            << QStringList{"|LI4| Hand| Pain|body", "**|li4|||body", "||||blank"};
    }
    void fillFromACodeList() {
        QFETCH(QString, list);
        QFETCH(QStringList, earlier);
        QFETCH(QStringList, rows);
        PrescriptionPointGrid g(kFilled);
        // Puts the current row on the header first, so that Row() being 1 afterwards shows that
        // fillBody() moved it. With the empty list, row 1 is the blank row.
        g.setRow(0);
        g.fillBody(SplitCodeList(list, 60), lookup, earlier);
        QCOMPARE(rowsOf(g), rows);
        QCOMPARE(g.Rows(), rows.size() + 1);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.columnWidths(), kFilled);
        QCOMPARE(
            (QStringList{g.TextMatrix(0, 0), g.TextMatrix(0, 1), g.TextMatrix(0, 2), g.TextMatrix(0, 3)}),
            (QStringList{"", "Points", "Location", "Function"}));
    }

    // Runs the fill against a real knowledge base instead of the small map. The fixture covers a
    // Null location, a Null function and a code stored twice.
    void fillFromThePointTable() {
        TempProgramFolder folder(TempProgramFolder::Options{
            .fixtureSql = {{"basicdat.MDB",
                            "INSERT INTO xwxc (\"1\", \"2\", \"3\") VALUES ('LI4', 'Hand', 'Pain'), "
                            "('ST36', NULL, 'Leg'), ('BL1', 'Eye', NULL), ('LI4', 'Later', 'Row');"}}});
        // KnowledgeBasePoints() is handed no database, so the shared handle is set and opened
        // before the fill.
        DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
        DataHandles.KnowledgeDb->open(folder.file("basicdat.MDB"), QString());
        PrescriptionPointGrid g(kFilled);
        // "li4" finds the row stored as LI4, yet the grid shows the code as it was given. Of the
        // two LI4 rows the first one counts, so the texts are Hand and Pain, not Later and Row.
        g.fillBody({"li4", "ST36", "BL1", "EX1"}, KnowledgeBasePoints());
        QCOMPARE(rowsOf(g), (QStringList{"|li4| Hand| Pain|body", "|ST36|| Leg|body", "|BL1| Eye||body",
                                         "|EX1|||body", "||||blank"}));
    }

    void splitKeepsTheCapacity() {
        // 25 codes into a capacity of 20: P00 to P19 stay, P20 to P24 are dropped. The second
        // check shows that a short list is not padded up to the capacity.
        QCOMPARE(SplitCodeList(codes(25, 3).join(','), 20), codes(20, 3));
        QCOMPARE(SplitCodeList("A,B", 60), (QStringList{"A", "B"}));
    }

    void earRowsComeAndGo() {
        PrescriptionPointGrid g(kFilled);
        g.fillBody({"LI4", "EX1"}, lookup);
        // Marks LI4 before the snapshot, so the later comparison also proves that the marks on
        // body rows survive the ear rows coming and going.
        g.click(1, 0);
        const QStringList body = rowsOf(g);
        // The second list plays the same part as the earlier codes of fillBody(): MA-H2 is marked
        // where it stands, and MA-X9, not in the first list, is appended with a mark. That makes
        // three ear rows.
        g.addEarRows({"MA-H1", "MA-H2"}, {"MA-H2", "MA-X9"});
        QCOMPARE(rowsOf(g).mid(2),
                 (QStringList{"|MA-H1|||ear", "**|MA-H2|||ear", "**|MA-X9|||ear", "||||blank"}));
        QCOMPARE(g.earRowCount(), 3);
        QCOMPARE(g.bodyRowCount(), 2);
        QCOMPARE(g.columnWidths(), kEarGridWidths);
        // Off again: exactly the rows before, the body point missing from the table stays, the
        // widths of the ear points stay in force.
        g.removeEarRows();
        QCOMPARE(rowsOf(g), body);
        QCOMPARE(g.columnWidths(), kEarGridWidths);
        // Inserted ear points go with them.
        g.addEarRows({"MA-H1"});
        QCOMPARE(g.insertChosen("GB20", *lookup("GB20"), "MA-H7"), Insertion::Inserted);
        // One insertion added GB20 to the body rows and MA-H7 to the ear rows. Removal goes by
        // kind, so MA-H1 and MA-H7 disappear while GB20 stays with its mark.
        g.removeEarRows();
        QCOMPARE(rowsOf(g), (QStringList{"**|LI4| Hand| Pain|body", "|EX1|||body",
                                         "**|GB20| Neck| Headache|body", "||||blank"}));
    }

    void clicksByColumn_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // The value click() returns: true for a row that holds a point, whichever column was hit,
        // and false for the header and the blank last row.
        QTest::addColumn<bool>("onPoint");
        // Marks of rows 1 to 4 joined with "|". "**|||" is the starting state with LI4 marked, so
        // a row of the table that expects it says that the click changed nothing.
        QTest::addColumn<QString>("marks");
        // Rows: 1 LI4 (marked), 2 EX1, 3 MA-H1 (ear), 4 blank.
        QTest::newRow("mark column unmarks") << 1 << 0 << true << "|||";
        QTest::newRow("mark column marks") << 2 << 0 << true << "**|**||";
        QTest::newRow("mark column on an ear row") << 3 << 0 << true << "**||**|";
        QTest::newRow("code column") << 2 << 1 << true << "**|||";
        QTest::newRow("location column") << 1 << 2 << true << "**|||";
        QTest::newRow("function column") << 3 << 3 << true << "**|||";
        QTest::newRow("header") << 0 << 0 << false << "**|||";
        QTest::newRow("blank last row") << 4 << 0 << false << "**|||";
        QTest::newRow("blank last row, code column") << 4 << 1 << false << "**|||";
    }
    void clicksByColumn() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, onPoint);
        QFETCH(QString, marks);
        PrescriptionPointGrid g(kFilled);
        // LI4 gets its starting mark through the earlier codes, not through a click, so click() is
        // first used by the call under test.
        g.fillBody({"LI4", "EX1"}, lookup, {"LI4"});
        g.addEarRows({"MA-H1"});
        QCOMPARE(g.click(row, column), onPoint);
        QStringList shown;
        for (int r = 1; r < g.Rows(); ++r)
            shown << g.mark(r);
        QCOMPARE(shown.join('|'), marks);
        // A click on row 0 must not write into the headings.
        QCOMPARE(g.TextMatrix(0, 1), QString("Points"));
        // A second click on the mark column puts the mark back.
        g.click(row, column);
        // Marking is a toggle, so two clicks restore the start: LI4 marked, EX1 not. This also
        // holds for the header and blank rows, where neither click did anything.
        if (column == 0) {
            QCOMPARE(g.mark(1), QString("**"));
            QCOMPARE(g.mark(2), QString());
        }
    }

    void kindsAreKnownNotGuessed() {
        PrescriptionPointGrid g(kFilled);
        // EX1 has no location, as an ear point has none; it stays a body point.
        g.fillBody({"EX1"}, lookup, {"EX1"});
        // MA-H1 is in both lists, so it starts marked and markedPoints() has one code of each kind
        // to tell apart.
        g.addEarRows({"MA-H1"}, {"MA-H1"});
        QCOMPARE(g.kind(1), PointKind::Body);
        QCOMPARE(g.kind(2), PointKind::Ear);
        // The marked codes are split by the kind kept for the row, not by whether the location is
        // empty: EX1 and MA-H1 look alike in the grid but land in different lists.
        const MarkedPoints marked = g.markedPoints();
        QCOMPARE(marked.body, QStringList{"EX1"});
        QCOMPARE(marked.ear, QStringList{"MA-H1"});
        // A point inserted goes after EX1, not in front of it.
        QCOMPARE(g.insertChosen("LI4", *lookup("LI4"), QString()), Insertion::Inserted);
        QCOMPARE(g.code(2), QString("LI4"));
        QCOMPARE(g.code(3), QString("MA-H1"));
        g.removeEarRows();
        // Header, EX1, LI4 and the blank row. Had EX1 been taken for an ear point, it would have
        // gone with MA-H1 and left three rows.
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.code(1), QString("EX1"));
    }

    // With no body rows the ear points start at row 1, so the place for a new body point is
    // directly below the header. The mark of MA-H2 has to travel with it from row 2 to row 3.
    void emptyBodyListWithEarPoints() {
        PrescriptionPointGrid g(kFilled);
        g.fillBody(SplitCodeList("", 60), lookup);
        g.addEarRows({"MA-H1", "MA-H2"});
        g.click(2, 0);
        QCOMPARE(g.markedPoints().ear, QStringList{"MA-H2"});
        QCOMPARE(g.insertChosen("LI4", *lookup("LI4"), QString()), Insertion::Inserted);
        QCOMPARE(rowsOf(g),
                 (QStringList{"**|LI4| Hand| Pain|body", "|MA-H1|||ear", "**|MA-H2|||ear", "||||blank"}));
    }

    void insertion_data() {
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QStringList>("ear");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("earPoint");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("rows");
        const QStringList none;
        QTest::newRow("body only: into the former blank row")
            << QStringList{"GB20"} << none << "LI4"
            << "" << int(Insertion::Inserted)
            << QStringList{"|GB20| Neck| Headache|body", "**|LI4| Hand| Pain|body", "||||blank"};
        // ST36 goes in after the last body row, at row 2. MA-H1 held that row and its mark, and
        // both must arrive together at row 3.
        QTest::newRow("body and ear rows: ear rows move down with their marks")
            << QStringList{"GB20"} << QStringList{"MA-H1", "MA-H2", "MA-H3"} << "ST36"
            << "" << int(Insertion::Inserted)
            << QStringList{"|GB20| Neck| Headache|body",
                           "**|ST36| Leg||body",
                           "**|MA-H1|||ear",
                           "|MA-H2|||ear",
                           "|MA-H3|||ear",
                           "||||blank"};
        QTest::newRow("point and ear point")
            << QStringList{"GB20"} << QStringList{"MA-H1"} << "LI4"
            << "MA-H9" << int(Insertion::Inserted)
            << QStringList{"|GB20| Neck| Headache|body", "**|LI4| Hand| Pain|body", "**|MA-H1|||ear",
                           "**|MA-H9|||ear", "||||blank"};
        QTest::newRow("ear point alone")
            << QStringList{"GB20"} << none << ""
            << "MA-H9" << int(Insertion::Inserted)
            << QStringList{"|GB20| Neck| Headache|body", "**|MA-H9|||ear", "||||blank"};
        // The duplicate test ignores case. The existing row is left as it was and does not get a
        // mark.
        QTest::newRow("duplicate in another case")
            << QStringList{"LI4"} << none << "li4"
            << "" << int(Insertion::PointPresent) << QStringList{"|LI4| Hand| Pain|body", "||||blank"};
        // Both codes are tested before either goes in: LI4 is new, but because ma-h1 is already
        // there, the body point stays out too.
        QTest::newRow("duplicate ear point: neither inserted")
            << QStringList{"GB20"} << QStringList{"MA-H1"} << "LI4"
            << "ma-h1" << int(Insertion::EarPointPresent)
            << QStringList{"|GB20| Neck| Headache|body", "**|MA-H1|||ear", "||||blank"};
        // The ear code is compared with the body rows as well, so GB20 is refused as an ear point
        // although the grid has no ear rows.
        QTest::newRow("ear code among the body points")
            << QStringList{"GB20"} << none << ""
            << "GB20" << int(Insertion::EarPointPresent)
            << QStringList{"|GB20| Neck| Headache|body", "||||blank"};
        QTest::newRow("nothing chosen")
            << QStringList{"GB20"} << none << ""
            << "" << int(Insertion::NothingChosen) << QStringList{"|GB20| Neck| Headache|body", "||||blank"};
    }
    void insertion() {
        QFETCH(QStringList, body);
        QFETCH(QStringList, ear);
        QFETCH(QString, point);
        QFETCH(QString, earPoint);
        QFETCH(int, outcome);
        QFETCH(QStringList, rows);
        PrescriptionPointGrid g(kFilled);
        g.fillBody(body, lookup);
        // first() needs a non-empty list, hence the test. The first ear code is marked so that the
        // expected rows can show whether marks move with their rows.
        if (!ear.isEmpty()) g.addEarRows(ear, {ear.first()});
        // An empty or unknown code has no texts and goes in with an empty PointText.
        const auto text = lookup(point);
        QCOMPARE(int(g.insertChosen(point, text ? *text : PointText{}, earPoint)), outcome);
        QCOMPARE(rowsOf(g), rows);
    }

    // The length limit counts the codes joined with commas. The short codes keep the count cases
    // clear of it: 61 codes of three characters give 61 * 3 + 60 = 243, and 21 ear codes of five
    // give 21 * 5 + 20 = 125, so there the count alone refuses.
    void collectionLimits_data() {
        QTest::addColumn<int>("bodyMarked");
        QTest::addColumn<int>("codeWidth");
        QTest::addColumn<int>("earMarked");
        QTest::addColumn<QString>("earPrefix");
        QTest::addColumn<bool>("herbs");
        QTest::addColumn<QString>("message");
        QTest::newRow("60 points pass") << 60 << 3 << 0 << "MA-" << false << "";
        QTest::newRow("61 points refused")
            << 61 << 3 << 0 << "MA-" << false
            << "Selcect points too more. The maximum numbers of points is 60! Please re-select.";
        QTest::newRow("20 ear points pass") << 1 << 3 << 20 << "MA-" << false << "";
        QTest::newRow("21 ear points refused")
            << 1 << 3 << 21 << "MA-" << false
            << "Selcect ear points too more. The maximum numbers of ear points is 20! Please re-select.";
        // 60 * 5 characters and 59 commas make 359, over 255, although 60 points are allowed by
        // count.
        QTest::newRow("60 codes of five characters: 359 characters")
            << 60 << 5 << 0 << "MA-" << false
            << "Selcect points too more. The maximum bytes of points is 255! Please re-select.";
        // The limit itself passes: 32 * 7 + 31 commas = 224 + 31 = 255.
        QTest::newRow("32 codes of seven characters: 255 characters pass")
            << 32 << 7 << 0 << "MA-" << false << "";
        // The prefix has 11 characters and the number two, so 20 codes of 13 and 19 commas make
        // 279.
        QTest::newRow("20 long ear codes: too many characters")
            << 0 << 3 << 20 << "MA-LONG-EAR" << false
            << "Selcect ear points too more. The maximum bytes of ear points is 255! Please re-select.";
        // These marks break the body length (61 * 5 + 60 = 365) and the ear count too, but one
        // message appears, the one for the body count.
        QTest::newRow("the count is tested before the length")
            << 61 << 5 << 21 << "MA-" << false
            << "Selcect points too more. The maximum numbers of points is 60! Please re-select.";
        QTest::newRow("no marks, no herbs")
            << 0 << 3 << 0 << "MA-" << false << "You should select prescription!";
        QTest::newRow("no marks but herbs pass") << 0 << 3 << 0 << "MA-" << true << "";
    }
    void collectionLimits() {
        QFETCH(int, bodyMarked);
        QFETCH(int, codeWidth);
        QFETCH(int, earMarked);
        QFETCH(QString, earPrefix);
        QFETCH(bool, herbs);
        QFETCH(QString, message);
        PrescriptionPointGrid g(kFilled);
        // Two body codes more than are marked, and below one ear code more, so the collection has
        // unmarked rows to leave out.
        const QStringList body = codes(bodyMarked + 2, codeWidth);
        g.fillBody(body, lookup, body.mid(0, bodyMarked));
        QStringList ear;
        for (int i = 0; i < earMarked + 1; ++i)
            ear << earPrefix + QString("%1").arg(i, 2, 10, QChar('0'));
        g.addEarRows(ear, ear.mid(0, earMarked));
        auto& p = CurrentPrescription;
        // Old text in the last slot of both lists, which start at 1. It shows whether the
        // collection cleared the slots beyond the new points.
        p.PrescriptionPoints[60] = p.PrescriptionEarPoints[20] = "stale";
        const bool passed = CollectMarkedPoints(g, p, herbs);
        QCOMPARE(passed, message.isEmpty());
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(ui->messages.front().style, 64);
        // Without marks or herbs the refusal comes before the lists are touched, so the old text
        // is still there. The other refusals come after collecting, and the checks below apply to
        // them too.
        if (message == kSelectPrescription) {
            QCOMPARE(p.PrescriptionPoints[60], QString("stale"));
            return;
        }
        // The lists and counts stand as collected, beyond the slots only counted.
        QCOMPARE(int(p.PrescriptionPointCount), bodyMarked);
        QCOMPARE(int(p.ChosenEarPointCount), earMarked);
        // With 61 marks the count says 61 but the slots hold the first 60. Slots beyond the marked
        // points must be empty, which catches the old text in slot 60.
        for (int i = 1; i <= 60; ++i)
            QCOMPARE(p.PrescriptionPoints[i], i <= bodyMarked ? body[i - 1] : QString());
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(p.PrescriptionEarPoints[i], i <= earMarked ? ear[i - 1] : QString());
    }

    void markCounts() {
        PrescriptionPointGrid g(kFilled);
        g.fillBody({"LI4", "GB20", "ST36"}, lookup, {"GB20"});
        g.addEarRows({"MA-H1"});
        g.click(1, 0);
        g.click(4, 0);
        // Two clicks on GB20, marked from the start, take the mark off and put it back, so the row
        // must count once. With LI4 and MA-H1 that makes three.
        g.click(2, 0);
        g.click(2, 0);
        QCOMPARE(g.exactMarkCount(), 3);
        QCOMPARE(g.markedRowCount(), 3);
        // Codes come in row order, whatever the order of the clicks.
        QCOMPARE(g.markedPoints().body, (QStringList{"LI4", "GB20"}));
        QCOMPARE(g.markedPoints().ear, QStringList{"MA-H1"});
    }

    void pointViewerOverTheLentGrid_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("isEar");
        QTest::newRow("body point") << 2 << "EX1" << 0;
        QTest::newRow("ear point") << 3 << "MA-H1" << 1;
        QTest::newRow("blank row") << 4 << "" << 0;
        QTest::newRow("header") << 0 << "" << 0;
    }
    void pointViewerOverTheLentGrid() {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(int, isEar);
        forms::registerForm("grph", [] { return new RecordingStandIn("grph", Form::Kind::TopLevel); });
        PrescriptionPointGrid g(kFilled);
        g.fillBody({"LI4", "EX1"}, lookup, {"LI4", "EX1"});
        g.addEarRows({"MA-H1"});
        g.setRow(row);
        // A value other than 0, so the check at the end shows that ShowPointViewer() sets the mode
        // itself.
        WindowSelectors.GraphOpenMode = 2; // left by the atlas
        const PrescriptionPointGrid* seen = nullptr;
        // The opener is read while the viewer is up, as it stands only for that time: it must
        // point at this very grid, not a copy, and be null again once the call returns.
        ui->onModal("grph", [&](Form&) { seen = CurrentGridOpener()->grid; });
        ShowPointViewer({&g}, "You should select points.");
        QCOMPARE(WindowSelectors.CurrentPointCode, code);
        // The blank row and the header have no code. The caller's message appears, no window
        // opens, and the current code is left empty.
        if (code.isEmpty()) {
            QCOMPARE(ui->texts(), QStringList{"You should select points."});
            QVERIFY(ui->modalShown.isEmpty());
            return;
        }
        QCOMPARE(ui->modalShown, QStringList{"grph"});
        QCOMPARE(seen, &g);
        QCOMPARE(CurrentGridOpener(), nullptr);
        QCOMPARE(int(WindowSelectors.GraphPointIsEar), isEar);
        // Two rows are marked, LI4 and EX1. MA-H1 is a third point row without a mark and does not
        // add to the count, even when the viewer starts on it.
        QCOMPARE(int(WindowSelectors.GraphPointCount), 2);
        QCOMPARE(int(WindowSelectors.GraphOpenMode), 0);
    }

    void missingViewerSaysSo() {
        PrescriptionPointGrid g(kFilled);
        g.fillBody({"LI4"}, lookup);
        ShowPointViewer({&g}, "You should select points.");
        QCOMPARE(ui->texts(), QStringList{"The window grph is not part of this version of the program."});
        ShowPointAdder({&g});
        QCOMPARE(ui->lastText(), QString("The window Addpoint is not part of this version of the program."));
    }

    void viewShowsTheModel() {
        PrescriptionGridView view(nullptr, "r_Grid", kFilled);
        view.resize(700, 300);
        view.show();
        PrescriptionPointGrid& g = view.grid();
        g.fillBody({"LI4", "GB20"}, lookup);
        // The header is a row of the model too: header, two points and the blank row. Model rows
        // and grid rows therefore have the same numbers, which the index(2, 1) below relies on.
        QCOMPARE(view.model()->rowCount(), 4);
        QCOMPARE(view.columnWidth(2), twipsToPx(4420));
        g.addEarRows({"MA-H1"});
        // The view follows a change of widths made in the grid after it was built.
        QCOMPARE(view.columnWidth(1), twipsToPx(1500));
        int clicks = 0;
        connect(&view, &PrescriptionGridView::Click, this, [&] { ++clicks; });
        const QRect cell = view.visualRect(g.index(2, 1));
        // Item views take mouse events on their viewport, and visualRect() is in viewport
        // coordinates, so the click is sent there.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicks, 1);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 1);
        // Space is a click on the current row's mark.
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(clicks, 2);
        QCOMPARE(g.Col(), 0);
        // Keys move the grid's current cell.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(g.Row(), 3);
        // The other direction: setting the row in the grid moves the view's current cell.
        g.setRow(1);
        QCOMPARE(view.currentIndex().row(), 1);
    }
};

// Supplies main() with a QApplication and runs the private slots. The class is declared in a .cpp,
// so the moc output has to be included below it.
QTEST_MAIN(TestPointGrid)
#include "test_point_grid.moc"
