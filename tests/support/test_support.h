#pragma once
// What every test needs: a fresh program folder in a temporary directory, and fakes for the
// seams (message boxes, modal windows, file dialogs, system services).
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sqlite/database.h"
#include "platform/system/system.h"
#include "shared/main_menus.h"

#include <QColor>
#include <QLocale>
#include <QMap>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Builds the five databases from programfolder/schema (no sample rows) plus optional fixture SQL,
// and writes the three settings files.
class TempProgramFolder {
  public:
    struct Options {
        QString demo = QStringLiteral("0,1,EUR");
        QString password = QString(); // the stored password
        QString herbName = QStringLiteral("0");
        QMap<QString, QString> fixtureSql; // database file name -> SQL run after the schema
        bool sampleKnowledgeBase = false;  // the sample: seeds, sample/basicdat.sql and the atlas content
    };
    TempProgramFolder();
    explicit TempProgramFolder(const Options& options);
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

  private:
    void build(const Options& options);
    QTemporaryDir m_dir;
};

// The source tree's programfolder/ directory.
QString programFolderSource();
// The build's generated atlas content (make_atlas output).
QString atlasContentDir();

// A picture of one colour, as file bytes of `format`.
QByteArray PictureBytes(QSize size, QColor colour, const char* format = "PNG");

// Opens the picture stores of a program folder (idat.mdb and pdat.mdb).
void OpenPictureStores(const TempProgramFolder& folder);

// Points AppDir at a program folder and opens its case history and knowledge base for the windows.
void openStoresOf(const TempProgramFolder& folder);

// The rows a query gives, each row's cells joined by "|", a Null cell written as `nullText`; the
// second form opens the database file at `path` for the query.
QStringList RowTexts(db::Database& d, const QString& sql, const db::Params& params, const QString& nullText);
QStringList RowTexts(const QString& path, const QString& sql, const db::Params& params,
                     const QString& nullText);

class FakeSystem : public SystemServices {
  public:
    bool otherInstanceRunning = false;
    QString lockFailure;   // not empty: the single-instance lock fails with this reason
    bool realLock = false; // the program's own single-instance lock on the folder
    QDateTime clock = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
    QList<int> exits;
    QStringList openedAddresses;
    QStringList sounds;
    QMap<QString, int> driveTypes; // path prefix -> type; default fixed

    InstanceLock acquireSingleInstance(const QString& programDir) override {
        if (realLock) return SystemServices::acquireSingleInstance(programDir);
        if (otherInstanceRunning) return {InstanceLock::HeldByOther, {}};
        if (!lockFailure.isEmpty()) return {InstanceLock::Failed, lockFailure};
        return {};
    }
    QDateTime now() override { return clock; }
    void exitRequested(int code) override { exits << code; }
    int driveType(const QString& path) override;
    void openAddress(const QString& url) override { openedAddresses << url; }
    void playSound(const QString& wav) override { sounds << wav; }
};

// Installs fakes for every seam while alive and restores the real ones afterwards.
class FakeUi {
  public:
    FakeUi();
    ~FakeUi();

    // Message boxes shown, in order; each answered from `answers`, else with the box's default
    // button.
    std::vector<MsgBoxCall> messages;
    std::deque<int> answers;
    QStringList texts() const;
    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }

    // What happens when a window is shown modally: the queued actions for that window's name run
    // in order (the "user"); a window with no action queued is only recorded.
    void onModal(const QString& formName, std::function<void(Form&)> action);
    QStringList modalShown;

    // Answers to the file dialogs, in order ("" is Cancel).
    std::deque<QString> fileAnswers;
    QStringList fileDialogTitles;

    FakeSystem system;

  private:
    QMap<QString, std::deque<std::function<void(Form&)>>> m_modal;
};

// While alive, every run of a report layout renders into one PDF file of its own instead of the
// print preview or the printer.
class ReportCapture {
  public:
    ReportCapture();
    ~ReportCapture();
    QString pdf() const;

  private:
    QTemporaryDir m_dir;
};

// The texts of a list's or a combo box's items, in list order, and a tree node by its text.
class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
QStringList itemTexts(const QListWidget* list);
QStringList itemTexts(const QComboBox* combo);
QTreeWidgetItem* treeNode(QTreeWidget* tree, const QString& text);
// Chooses the item of this text in a drop-down list as the user does, through its open list
// (the item marked, Enter): the list reports the choice even when that item was shown already.
// False when the list has no such item.
bool chooseItem(QComboBox* combo, const QString& text);
// The same for the item in `row`.
bool chooseRow(QComboBox* combo, int row);
// Turns the mouse wheel over the middle of a widget by `notches` (positive: away from the user,
// up a list).
void turnWheel(QWidget* widget, int notches);

// Types `text` into a widget one key at a time, each key carrying its character: letters outside
// Latin-1 too, which QTest::keyClicks cannot type.
class QWidget;
void typeText(QWidget* widget, const QString& text);

// A drag as the platform hands it to the program's windows (a real drag cannot run offscreen),
// after Qt's own: each window it reaches is entered and moved over, and hands the drag to the
// widget under the pointer; where the last move was taken the release of the button drops, else
// it ends the drag (DragLeave); then the window gets the button's release where the pointer is.
// The answer of a drop is what a drag source reads to decide whether to delete the dragged text:
// a drag that was refused as it passed is answered as not taken, with no action.
struct DropAnswer {
    bool accepted;
    Qt::DropAction action;
};
class QMimeData;
class QWindow;
class WindowDrag {
  public:
    WindowDrag(const QString& text, Qt::DropActions actions = Qt::CopyAction,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    ~WindowDrag();
    // Moves the drag to `at` on `widget`, whose window is shown; true when the window takes the
    // drag there (what the pointer shows).
    bool moveTo(QWidget* widget, QPoint at);
    // Releases the button where the drag is.
    DropAnswer release();
    // Ends the drag with Escape, the button still held: no drop and no release.
    void cancel();

  private:
    std::unique_ptr<QMimeData> m_data;
    Qt::DropActions m_actions;
    Qt::KeyboardModifiers m_modifiers;
    QWindow* m_window = nullptr;
    QPoint m_pos;
    Qt::DropAction m_accepted = Qt::IgnoreAction;
};
// The event loop runs as it does after a drag has ended, until what the drag's end posted, and
// what that posted in turn, has run.
void afterTheDrag();
// `text` dragged onto `target` at `at`, offered with `actions`, and released there; then
// afterTheDrag().
DropAnswer DropText(QWidget* target, const QString& text, QPoint at, Qt::DropActions actions = Qt::CopyAction,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The selection of a text box dragged onto `target` at `at`, with the source's part: a drag from a
// text box offers a move and a copy and proposes the move unless Ctrl is held (`copy`); a drop
// taken as a move deletes the selection.
class QPlainTextEdit;
DropAnswer DragSelection(QPlainTextEdit* source, QWidget* target, QPoint at, bool copy = false);

// Runs `run`; true when it opened the named pipe at `pipe` and waited there for the other end, to
// write or to read. Such a wait would never end: after five seconds the other end comes, so that
// the test ends and says so.
bool WaitedOnPipe(const QString& pipe, const std::function<void()>& run);

// The text of a PDF file, laid out as on the page (pdftotext).
QString pdfText(const QString& pdf);
// The texts of a grid's cells in `columns` that the grid does not show whole: wider than the room
// the style gives a cell's text (the column less its grid line and the text's margins).
class QTableView;
QStringList cutCells(const QTableView* grid, const QList<int>& columns);

// The words of a PDF file with their boxes in points, page by page (pdftotext -bbox).
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
    QSizeF pageSize;
};
std::vector<PdfWord> pdfWords(const QString& pdf);
// What a PDF file does not print whole of `texts`: each must stand as one word on one line (not
// broken over two lines, not run into another word), inside its page less `margin` points on each
// side, and as often as `texts` holds it.
QStringList notPrintedWhole(const QString& pdf, const QStringList& texts, qreal margin);
// With ORVANE_KEEP_PDF=<folder> set, keeps a copy of a rendered PDF there as <name>.pdf, to look at.
void keepPdf(const QString& pdf, const QString& name);

// The main window's four menus and toolbar, as the windows switch them.
class FakeMainMenus : public MainMenus {
  public:
    explicit FakeMainMenus(bool enabled = true) : menus(enabled), toolbar(enabled) {}
    bool menus, toolbar;
    void setMenusEnabled(bool e) override { menus = e; }
    void setToolbarEnabled(bool e) override { toolbar = e; }
    bool menusEnabled() const override { return menus; }
    bool toolbarEnabled() const override { return toolbar; }
};

// A window of another issue or folder, reached by name: records each load.
class RecordingStandIn : public Form {
  public:
    explicit RecordingStandIn(const QString& name, Kind kind = Kind::MdiChild) : Form(name, kind) {}
    void Form_Load() override { loads() << formName(); }
    static QStringList& loads();
};

// Whether the window of this name is loaded and shown.
bool shown(const QString& name);

// Ends a test case cleanly: unloads every window, runs deferred deletions, resets the state.
void resetProgram();

// While alive, the program's locale (QLocale's default) is `name`, as on a machine set up so.
class LocaleScope {
  public:
    explicit LocaleScope(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

  private:
    QLocale m_saved;
};
