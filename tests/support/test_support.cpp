/*
 * Gives tests a temporary program folder, scripted answers for dialogs and modal forms, and
 * helpers that drive widgets and read databases and PDFs. A folder is filled while it is
 * constructed; the store helpers then point the program's global state at it, so it has to outlive
 * their use. FakeUi takes over process-wide hooks for its lifetime and hands them back in its
 * destructor. The drag helpers send Qt's drag events straight to a window, keeping between calls
 * which window is entered and which action it last accepted.
 */
#include "support/test_support.h"

#include "platform/app_error.h"
#include "platform/forms/file_dialogs.h"
#include "platform/report/report_control.h"
#include "platform/sqlite/database.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/picture_stores.h"
#include "stores/program_folder.h"
#include "stores/store_files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// The build has to define ORVANE_SOURCE_DIR as a string literal, because it is joined to the
// suffix at compile time.
QString programFolderSource() {
    return QStringLiteral(ORVANE_SOURCE_DIR "/programfolder");
}

QString atlasContentDir() {
    return QStringLiteral(ORVANE_ATLAS_DIR);
}

TempProgramFolder::TempProgramFolder() {
    build(Options());
}

TempProgramFolder::TempProgramFolder(const Options& options) {
    build(options);
}

namespace {
// The sample's knowledge base and picture stores, built once per test program and copied into
// each folder that asks for the sample.
const QTemporaryDir& sampleDatabases() {
    // Static, so the directory stays until the test program ends and later folders only copy from
    // it.
    static QTemporaryDir dir;
    static bool built = false;
    if (!built) {
        // A missing stamp stops the whole test program at once, before any database is built from
        // absent content.
        if (!QFile::exists(QDir(atlasContentDir()).filePath(QStringLiteral("stamp"))))
            qFatal("the atlas content has not been generated (build the target atlas_content)");
        const QDir src(programFolderSource());
        for (const auto& d : ProgramFolder::databases()) {
            const auto fill = ProgramFolder::sampleFill(d.fileName, src.path(), atlasContentDir());
            // A database without sample content is left out here; build() then finds no file for
            // it and creates it from its schema.
            if (!fill) continue;
            // Only the knowledge base has a data script of its own; the others get an empty path
            // and take their content from fill.
            const QString data = d.fileName == StoreFiles::KnowledgeBase
                                     ? src.filePath(QStringLiteral("sample/") + d.scriptName)
                                     : QString();
            ProgramFolder::createDatabase(dir.filePath(d.fileName),
                                          src.filePath(QStringLiteral("schema/") + d.scriptName), data, fill);
        }
        built = true;
    }
    return dir;
}
} // namespace

// Builds in layers: the databases, the test's own SQL on top, the atlas files, and last the small
// settings files. Any failure to copy or write ends the test program, so a test never starts on
// half a folder.
void TempProgramFolder::build(const Options& o) {
    const QDir src(programFolderSource());
    for (const auto& d : ProgramFolder::databases()) {
        const QString sample = o.sampleKnowledgeBase ? sampleDatabases().filePath(d.fileName) : QString();
        // The path is empty when no sample was asked for; the second test catches a database that
        // the sample does not provide.
        if (!sample.isEmpty() && QFile::exists(sample)) {
            if (!ProgramFolder::copyFile(sample, file(d.fileName)))
                qFatal("cannot copy the sample databases");
        } else {
            ProgramFolder::createDatabase(file(d.fileName),
                                          src.filePath(QStringLiteral("schema/") + d.scriptName));
        }
        // Runs on the finished database, so the SQL can use the schema's tables and adds to the
        // sample rows where there are some.
        if (o.fixtureSql.contains(d.fileName)) {
            db::Database db;
            db.open(file(d.fileName));
            db.execScript(o.fixtureSql.value(d.fileName));
        }
    }
    if (o.sampleKnowledgeBase &&
        !ProgramFolder::copyFiles(QDir(atlasContentDir()).filePath(QStringLiteral("files")), m_dir.path()))
        qFatal("cannot copy the atlas content");
    // Written after the atlas files are copied, so these settings win over a copied file of the
    // same name.
    writeFile(QStringLiteral("acudemo.ini"), (o.demo + QStringLiteral("\r\n")).toUtf8());
    // The password stands between the colon and the "@", and the whole line is enclosed in double
    // quotes.
    writeFile(QStringLiteral("acup.ini"),
              (QStringLiteral("\"It's Important:") + o.password + QStringLiteral("@Don't delete it\"\r\n"))
                  .toUtf8());
    writeFile(QStringLiteral("herbname.ini"), (o.herbName + QStringLiteral("\r\n")).toUtf8());
}

QString TempProgramFolder::file(const QString& name) const {
    return QDir(m_dir.path()).filePath(name);
}

// Replaces an existing file. A short write counts as failure just as a failed open does.
void TempProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write test file");
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// has to check for existence itself.
QByteArray TempProgramFolder::readFile(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Encodes a picture of one colour in memory. The RGB32 format keeps no transparency, so the
// colour's alpha is lost.
QByteArray PictureBytes(QSize size, QColor colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Assigning a new store destroys the one held before, so a second call moves the program over to
// another folder.
void OpenPictureStores(const TempProgramFolder& folder) {
    ImageStores.ImageStoreConnection = std::make_unique<PictureStore>();
    ImageStores.ImageStoreConnection->open(folder.file(QStringLiteral("idat.mdb")), QString(), kImagesTable);
    ImageStores.PictureStoreConnection = std::make_unique<PictureStore>();
    ImageStores.PictureStoreConnection->open(folder.file(QStringLiteral("pdat.mdb")), QString(),
                                             kPointImagesTable);
}

// Sets the program's directory and opens both databases from the same folder, so that paths and
// stores agree.
void openStoresOf(const TempProgramFolder& folder) {
    AppSettings.AppDir = folder.path();
    DataHandles.CaseDb = std::make_unique<CaseHistory>();
    DataHandles.CaseDb->open(folder.file(QStringLiteral("his_case.MDB")));
    DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
    DataHandles.KnowledgeDb->open(folder.file(QStringLiteral("basicdat.MDB")), QString());
}

// Turns each row into one string that is easy to compare: with nullText "-", a row of 1, Null and
// x becomes "1|-|x".
QStringList RowTexts(db::Database& d, const QString& sql, const db::Params& params, const QString& nullText) {
    QStringList out;
    for (const auto& r : d.rows(sql, params)) {
        QStringList cells;
        for (int i = 0; i < r.size(); ++i)
            cells << (r[i].isNull() ? nullText : r[i].toString());
        out << cells.join('|');
    }
    return out;
}

// Opens a connection of its own for this one query, for tests that look at a file directly.
QStringList RowTexts(const QString& path, const QString& sql, const db::Params& params,
                     const QString& nullText) {
    db::Database d;
    d.open(path);
    return RowTexts(d, sql, params, nullText);
}

// The first listed prefix that matches decides, in the container's order; a path that matches none
// counts as a fixed drive.
int FakeSystem::driveType(const QString& path) {
    for (auto it = driveTypes.begin(); it != driveTypes.end(); ++it)
        if (path.startsWith(it.key())) return it.value();
    return DriveFixed;
}

// The handlers capture this object, so it must stay in place until the destructor has removed
// them.
FakeUi::FakeUi() {
    resetProgramExit();
    InstallErrorReport();
    setSystemServices(&system);
    setMsgBoxHandler([this](const MsgBoxCall& call) {
        messages.push_back(call);
        // Queued answers are used first, in order. Once they run out, the reply follows from the
        // buttons, so a test need queue only the answers it cares about.
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        // The low three bits select the buttons; the default-button flag is tested apart from
        // them. A vbYesNo box thus answers vbYes, or vbNo when vbDefaultButton2 is set.
        switch (call.style & 7) {
        case vbYesNo:
        case vbYesNoCancel:
            return int((call.style & vbDefaultButton2) ? vbNo : vbYes);
        case vbRetryCancel:
            return int(vbRetry);
        case vbAbortRetryIgnore:
            return int(vbAbort);
        default:
            return int(vbOK);
        }
    });
    // Stands in for the modal loop: the form's name is recorded and the next queued action plays
    // the user. With none queued the call returns at once instead of waiting for input.
    forms::setModalRunner([this](Form& f) {
        modalShown << f.formName();
        auto& queue = m_modal[f.formName()];
        if (queue.empty()) return;
        // Taken off the queue before it runs, so that an action which shows the same form again
        // gets the next action and not itself.
        auto action = std::move(queue.front());
        queue.pop_front();
        action(f);
    });
    setFileDialogHandler([this](const FileDialogRequest& r) {
        fileDialogTitles << r.title;
        // The title is recorded even when no answer is queued and an empty string is returned.
        if (fileAnswers.empty()) return QString();
        QString a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    });
}

FakeUi::~FakeUi() {
    // Forms are unloaded while the handlers are still installed, so a message raised on the way
    // out is recorded here and does not open a real box.
    resetProgram();
    setMsgBoxHandler({});
    forms::setModalRunner({});
    setFileDialogHandler({});
    setSystemServices(nullptr);
    resetProgramExit();
}

QStringList FakeUi::texts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

// Each form name has its own queue, and each showing of that form uses up one action.
void FakeUi::onModal(const QString& formName, std::function<void(Form&)> action) {
    m_modal[formName].push_back(std::move(action));
}

// One list for the whole test program, returned by reference so that a test can empty it.
QStringList& RecordingStandIn::loads() {
    static QStringList s;
    return s;
}

// False for a form that is loaded but hidden, as well as for one that is not loaded.
bool shown(const QString& name) {
    Form* f = forms::findLoaded(name);
    return f && f->isShown();
}

void resetProgram() {
    forms::unloadAll();
    // Objects passed to deleteLater() normally wait for the event loop. They are deleted here so
    // that they are gone before the state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetProgramState();
}

// Tells whether run was still busy after about five seconds, taken as a sign that it waits on the
// pipe. run stays on the calling thread while a second thread watches, and then serves the pipe's
// other end so that run can finish.
bool WaitedOnPipe(const QString& pipe, const std::function<void()>& run) {
    const QByteArray name = QFile::encodeName(pipe);
    std::atomic<bool> done = false, waited = false;
    std::thread other([&] {
        using namespace std::chrono_literals;
        // 50 naps of 100 ms make the five seconds; the flag is checked between naps, so a quick
        // run ends the watch early.
        for (int k = 0; k < 50 && !done; ++k)
            std::this_thread::sleep_for(100ms);
        if (done) return;
        waited = true;
        // The other end, until `run` ends: a reader that takes whatever is written (a write into a
        // pipe that no one reads would end the test, one that no one empties would wait), and a
        // writer that comes and goes, so that an open for reading ends and a read finds the end.
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        char sink[4096];
        // The inner read loop stops on 0, when no writer is left, and on -1, when the pipe is
        // empty for now. The short sleep then keeps the thread from spinning.
        while (!done) {
            if (reader >= 0)
                while (::read(reader, sink, sizeof sink) > 0) {
                }
            // Without O_NONBLOCK this open would block while no one reads; with it the open fails
            // and is tried again in the next round.
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            std::this_thread::sleep_for(10ms);
        }
        if (reader >= 0) ::close(reader);
    });
    run();
    done = true;
    // The thread uses local variables by reference, so it has to end before this function returns.
    other.join();
    return waited;
}

// The last "-" sends the text to standard output. The result is empty if the tool cannot start or
// takes longer than 30 seconds.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList cutCells(const QTableView* grid, const QList<int>& columns) {
    // Adds the room a cell needs beside its text. With a grid line and a focus margin of 2 this is
    // 1 + 2 * 3 = 7, so a text 60 wide is reported in a column of 66 but fits in one of 67.
    const int margins = (grid->showGrid() ? 1 : 0) +
                        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QFontMetrics metrics(grid->font());
    QStringList cut;
    const QAbstractItemModel* model = grid->model();
    for (int column : columns)
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, column).data().toString();
            if (metrics.horizontalAdvance(text) + margins > grid->columnWidth(column)) cut << text;
        }
    return cut;
}

// Lets pdftotext list the words with their boxes and reads its output from start to end, so each
// word belongs to the page element last seen before it.
std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Groups 1 and 2 belong to a page, groups 3 to 7 to a word; which of them captured anything
    // tells the two apart.
    static const QRegularExpression re(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    QSizeF size;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength(1) > 0) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        // The word is still HTML, so it goes through a text document to turn entities such as
        // "&amp;" back into characters.
        QTextDocument text;
        text.setHtml(m.captured(7));
        words.push_back({page, text.toPlainText(),
                         QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                         size});
    }
    return words;
}

// A text counts as whole only if one PDF word equals it exactly, so a text cut short is found
// missing. Texts with spaces cannot be checked this way, as pdftotext splits words there.
QStringList notPrintedWhole(const QString& pdf, const QStringList& texts, qreal margin) {
    const std::vector<PdfWord> words = pdfWords(pdf);
    QStringList faults;
    // Each distinct text is looked at once, while texts.count() still demands every repeat: for A,
    // A, B the word A has to appear at least twice.
    for (const QString& text : QSet<QString>(texts.begin(), texts.end())) {
        qsizetype whole = 0;
        for (const PdfWord& w : words) {
            if (w.text != text) continue;
            ++whole;
            // The page is shrunk on all four sides: a page 600 wide with a margin of 20 allows x
            // from 20 to 580.
            const QRectF inside =
                QRectF(QPointF(0, 0), w.pageSize).adjusted(margin, margin, -margin, -margin);
            if (!inside.contains(w.box))
                faults << QStringLiteral("%1 beyond the margin on page %2 (x %3 to %4 of %5)")
                              .arg(text)
                              .arg(w.page)
                              .arg(w.box.left())
                              .arg(w.box.right())
                              .arg(w.pageSize.width());
        }
        if (whole < texts.count(text))
            faults << QStringLiteral("%1 printed whole %2 of %3 times")
                          .arg(text)
                          .arg(whole)
                          .arg(texts.count(text));
    }
    // A set has no fixed order, so sorting keeps the report the same from run to run.
    faults.sort();
    return faults;
}

// Does nothing unless the environment variable names a directory. The old file is removed first
// because QFile::copy does not overwrite.
void keepPdf(const QString& pdf, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVANE_KEEP_PDF");
    if (dir.isEmpty()) return;
    const QString target = QDir(dir).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(target);
    QFile::copy(pdf, target);
}

// Sends report runs to a file in this object's own directory until the destructor sets the target
// back to empty.
ReportCapture::ReportCapture() {
    ReportControl::renderRunsTo(pdf());
}

ReportCapture::~ReportCapture() {
    ReportControl::renderRunsTo({});
}

QString ReportCapture::pdf() const {
    return m_dir.filePath(QStringLiteral("run.pdf"));
}

QStringList itemTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList itemTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A text that is not found gives row -1, which chooseRow() turns down with false.
bool chooseItem(QComboBox* combo, const QString& text) {
    return chooseRow(combo, combo->findText(text, Qt::MatchExactly));
}

// Picks the row as a user would, through the open list and the Return key, so the combo box reacts
// as to real input, which setting its index directly would not achieve.
bool chooseRow(QComboBox* combo, int row) {
    if (row < 0 || row >= combo->count()) return false;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    return true;
}

// Qt counts 120 units for one notch of a common wheel, so 2 notches send 240 and a negative number
// turns the other way.
void turnWheel(QWidget* widget, int notches) {
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
}

void typeText(QWidget* widget, const QString& text) {
    // Qt's key codes for Latin letters are those of the capitals, so "a" is sent as Key_A while
    // the event's text keeps the small letter.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// The events get only a plain pointer to the data, so this object owns it for the whole drag.
WindowDrag::WindowDrag(const QString& text, Qt::DropActions actions, Qt::KeyboardModifiers modifiers)
    : m_data(std::make_unique<QMimeData>()), m_actions(actions), m_modifiers(modifiers) {
    m_data->setText(text);
}

// Sends no leave event; a drag that is still inside a window has to be ended with release() or
// cancel().
WindowDrag::~WindowDrag() = default;

bool WindowDrag::moveTo(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    // Asking for the id creates the native window if there is none yet; without that,
    // windowHandle() could be null.
    top->winId();
    QWindow* window = top->windowHandle();
    // The events go to the top-level window, so the point is converted from the widget's
    // coordinates to the window's.
    m_pos = widget->mapTo(top, at);
    // Crossing into another window sends a leave to the old one and an enter to the new one. Moves
    // within the same window skip both.
    if (window != m_window) {
        if (m_window) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(m_window, &leave);
        }
        m_window = window;
        QDragEnterEvent enter(m_pos, m_actions, m_data.get(), Qt::LeftButton, m_modifiers);
        QCoreApplication::sendEvent(window, &enter);
        m_accepted = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
    }
    // A window that took the drag before is taken to take it on, unless told otherwise.
    QDragMoveEvent move(m_pos, m_actions, m_data.get(), Qt::LeftButton, m_modifiers);
    if (m_accepted != Qt::IgnoreAction && (m_actions & m_accepted)) {
        move.setDropAction(m_accepted);
        move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    // The last move decides: a refusal here makes release() send a leave in place of a drop, and a
    // later move may be accepted again.
    m_accepted = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    return move.isAccepted();
}

// Ends the drag at the last position. Only a window that accepted the last move gets the drop, and
// it may still refuse it, which leaves the answer as not accepted.
DropAnswer WindowDrag::release() {
    DropAnswer answer{false, Qt::IgnoreAction};
    if (!m_window) return answer;
    if (m_accepted != Qt::IgnoreAction) {
        QDropEvent drop(QPointF(m_pos), m_actions, m_data.get(), Qt::NoButton, m_modifiers);
        QCoreApplication::sendEvent(m_window, &drop);
        if (drop.isAccepted()) answer = {true, drop.dropAction()};
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_window, &leave);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, m_modifiers, m_pos);
    // Forgetting the window makes a second release() return the empty answer, and makes the next
    // moveTo() start with an enter.
    m_window = nullptr;
    return answer;
}

// Leaves the window with neither a drop nor a mouse release, and does nothing if no window has
// been entered.
void WindowDrag::cancel() {
    if (!m_window) return;
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_window, &leave);
    m_window = nullptr;
}

// A whole drag in one call; posted events are processed before it returns, so a test can check the
// results straight away.
DropAnswer DropText(QWidget* target, const QString& text, QPoint at, Qt::DropActions actions,
                    Qt::KeyboardModifiers modifiers) {
    WindowDrag drag(text, actions, modifiers);
    drag.moveTo(target, at);
    const DropAnswer answer = drag.release();
    afterTheDrag();
    return answer;
}

void afterTheDrag() {
    // What the drop left to say waits a few posted steps, until the drag's release has been handled.
    for (int pass = 0; pass < 6; ++pass)
        QCoreApplication::processEvents();
}

// Plays both ends of a drag between widgets: the text is dropped on the target, and the source
// then does its own share of a move.
DropAnswer DragSelection(QPlainTextEdit* source, QWidget* target, QPoint at, bool copy) {
    QTextCursor selection = source->textCursor();
    // Without a drag, no key asks for the move: Shift does.
    const DropAnswer answer =
        DropText(target, selection.selection().toPlainText(), at, Qt::MoveAction | Qt::CopyAction,
                 copy ? Qt::ControlModifier : Qt::ShiftModifier);
    // Text is removed only when the target accepted a move; a copy or a refusal leaves the source
    // as it was. The cursor follows edits to its document, so this still removes the original text
    // after a drop into the same editor.
    if (answer.accepted && answer.action == Qt::MoveAction) selection.removeSelectedText();
    return answer;
}

// Searches all levels of the tree and returns the first exact match, or null if there is none.
QTreeWidgetItem* treeNode(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}
