/*
 * Runs the program's main window: it builds the menus and the toolbar from tables, starts the
 * program up and carries out the commands. MDIForm_Load takes the single-instance lock, opens the
 * stores, reads the settings and asks for a stored password before the window is shown. Menu and
 * toolbar commands, No Password apart, pass through KeepMenusOnFailure to a handler, which may set
 * a shared selector or check for case records before it opens a window by name. AppSettings,
 * DataHandles and WindowSelectors carry state between these steps and the windows.
 */
#include "shell/Acup.h"

#include "atlas/Method.h"
#include "atlas/meridians.h"
#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/help/help_engine.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/settings_files.h"
#include "shell/Acutitle.h"
#include "shell/PASS.h"
#include "shell/case_backup.h"
#include "shell/newp_Form.h"
#include "shell/product.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/picture_stores.h"
#include "stores/practice_db.h"
#include "stores/store_files.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <memory>

namespace {
// Holds the one main window. Being a function's static, the holder is made on first use and is
// empty until instance() fills it; existing() and destroyInstance() work on the same holder.
std::unique_ptr<Acup>& slot() {
    static std::unique_ptr<Acup> a;
    return a;
}

// The caption doubles as state: Ph_Click compares the menu item's text with kLatinCaption to learn
// which setting is in force. The Latin caption goes with mode "0"; both Pin Yin captions, with or
// without the access key, go with mode "1".
const QString kLatinCaption = QStringLiteral("Set Latin Herb in Reports");
const QString kPinYinCaption = QStringLiteral("Set Pin Yin Herb in Reports");
const QString kPinYinCaptionAtStart = QStringLiteral("Set Pin &Yin Herb in Reports");

// Opens one of the stores that stay open for the run. A store that cannot be opened ends the
// program with a message naming the file; nothing is created in its place.
template <class Open> void openOrEnd(const QString& path, Open open) {
    try {
        open(path);
    } catch (const AppError& e) {
        MsgBox(QStringLiteral("Can not open the data file %1\r%2")
                   .arg(QDir::toNativeSeparators(path), e.description()),
               vbCritical);
        EndProgram(1);
    }
}
// The program folder holds the single-instance lock and the databases: a folder where no file can
// be made is named with the system's reason.
QString ProgramFolderUnusable(const QString& folder, const QString& reason) {
    return QStringLiteral("Orvane can not use its program folder %1: %2.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// Reads a settings file; one that cannot be read gives `fallback`, and the start-up tells so.
template <class Read, class T> T readOrNotice(Read read, const T& fallback, QStringList& notices) {
    // Just the Unreadable error is turned into the fallback and a notice; other errors leave
    // through the caller. The notice is only collected here, because the main window is not up yet
    // when the settings are read.
    try {
        return read();
    } catch (const SettingsFiles::Unreadable& e) {
        notices << SettingsFiles::unreadableNotice(e);
        return fallback;
    }
}

// What the start-up adds when it goes on without a store.
const QString kWithoutPracticeStore =
    QStringLiteral("Orvane starts without this settings and print store: printing, invoices, Doctor "
                   "Information and Set Currency Unit can not be used until the file is repaired or "
                   "replaced and Orvane is started again. The case records work as usual.");
const QString kWithoutImageStore =
    QStringLiteral("Orvane starts without this picture store: the meridian charts and the scalp, point, "
                   "tongue, pulse, bone-length and extra-channel pictures are not shown. Everything else, "
                   "the case records included, works as usual.");
const QString kWithoutPictureStore =
    QStringLiteral("Orvane starts without this picture store: the point pictures are not shown. "
                   "Everything else, the case records included, works as usual.");
// The notice of a store the start-up goes on without: what is wrong with its file, then what that
// leaves out.
QString StartsWithout(const QString& problem, const QString& leftOut) {
    return problem + QStringLiteral("\r\r") + leftOut;
}

QString SafetyCopyKept(const QString& path) {
    return QStringLiteral("A backup or restore of the case database was interrupted. The copy of the cases "
                          "it had made is kept as %1.")
        .arg(QDir::toNativeSeparators(path));
}
} // namespace

// The window is built on the first call. The constructor must not call instance() itself: the
// holder is still empty while it runs, so the call would start building a second window.
Acup& Acup::instance() {
    if (!slot()) slot().reset(new Acup());
    return *slot();
}

Acup* Acup::existing() {
    return slot().get();
}

// The shared pointers to the window are cleared before it is deleted, so nothing that runs during
// its destruction reaches it through them. A later instance() would build a new window.
void Acup::destroyInstance() {
    forms::setMdiArea(nullptr);
    setMainMenus(nullptr);
    setMainFrame(nullptr, {});
    slot().reset();
}

// The windows must be registered before this runs: buildMenus and buildToolbar ask
// forms::isRegistered once and fix there which items are enabled. The window makes itself known to
// the forms and the shared menu code last, when its menus and toolbar exist.
Acup::Acup() {
    setObjectName(QStringLiteral("Acup"));
    setWindowTitle(Product::MainCaption);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    buildMenus();
    // The menu shortcuts Ctrl+C and Ctrl+A leave those keys to a text box that has the focus.
    KeepEditingKeysInTextInputs(this);
    buildToolbar();
    resize(1024, 720);
    forms::setMdiArea(m_mdi);
    setMainFrame(this, [this] { return Toolbar1 ? Toolbar1->height() : 0; });
    setMainMenus(this);
}

namespace {
using Run = void (*)(Acup&, int);

// One entry of the menu tree. `window` is the window the item opens: until that window is part of
// the program the item stays disabled. An entry without `run` is not built yet and stays disabled.
struct MenuEntry {
    const char* menu;
    const char* name;
    int index; // -1 outside the menu arrays
    const char* caption;
    const char* shortcut;
    const char* window;
    Run run;
};

// A lambda without captures converts to the plain function pointer of Run, which keeps the table
// to plain data. CALL drops the index for handlers that take none.
#define CALL(handler) [](Acup& a, int) { a.handler(); }
#define CALL_INDEX(handler) [](Acup& a, int i) { a.handler(i); }

// The menu tree in display order; "-" is a separator, a null `run` on a submenu entry opens it.
const MenuEntry kMenuTree[] = {
    {"Op", "se", -1, "&Set Currency Unit", "", "Price", CALL(se_Click)},
    {"Op", "Cp", -1, "Se&t Password", "", "newp_Form", CALL(Cp_Click)},
    {"Op", "Np", -1, "&No Password", "", nullptr, nullptr},
    {"Op", "Ph", -1, "Set Latin Herb in Reports", "", nullptr, CALL(Ph_Click)},
    {"Op", "data", -1, "-", "", nullptr, nullptr},
    {"Op", "ddis", -1, "Add &Disease to Database", "", "Add_Form", CALL(ddis_Click)},
    {"Op", "Ah", -1, "Add &Herb to Database", "", "HerbDate", CALL(Ah_Click)},
    {"Op", "editprescription", -1, "&Edit Prescription", "", "editdis", CALL(editprescription_Click)},
    {"Op", "Pdc", -1, "&Print Disease Code", "", nullptr, CALL(Pdc_Click)},
    {"Op", "itv", -1, "-", "", nullptr, nullptr},
    {"Op", "Export", -1, "&Backup Data File", "", nullptr, CALL(Export_Click)},
    {"Op", "Im", -1, "&Restore Data File", "", nullptr, CALL(Im_Click)},
    {"Op", "sep", -1, "-", "", nullptr, nullptr},
    {"Op", "et", -1, "E&xit", "", nullptr, CALL(et_Click)},

    {"Tr", "Diag_Item", 0, "&First Diagnosis", "F2", "frmPatientsBasic", CALL_INDEX(Diag_Item_Click)},
    {"Tr", "Diag_Item", 1, "&Second Diagnosis", "F3", "Sec_diag_Form", CALL_INDEX(Diag_Item_Click)},

    {"Th", "Yy", 0, "Theory", "Ctrl+T", "theory", CALL_INDEX(Yy_Click)},
    {"Th", "bone", 0, "Bone-Length Measurement", "Ctrl+B", "frmtheo", CALL_INDEX(bone_Click)},
    {"Th", "ot", -1, "Observation of the Tongue", "Ctrl+O", "tongueNew", CALL(ot_Click)},
    {"Th", "pulsem", -1, "Pulse Diagnosis", "Ctrl+P", "Pulsenew", CALL(pulsem_Click)},
    {"Th", "iih", -1, "Inquire Info of Herbs", "", "inquherb", CALL(iih_Click)},

    {"Extra", "Cm", 1, "Chong Channel", "Ctrl+C", "Extra_Form", CALL_INDEX(Cm_Click)},
    {"Extra", "Cm", 2, "Dai Channel", "", "Extra_Form", CALL_INDEX(Cm_Click)},
    {"Extra", "Cm", 3, "Yinwei Channel", "", "Extra_Form", CALL_INDEX(Cm_Click)},
    {"Extra", "Cm", 4, "Yangwei Channel", "", "Extra_Form", CALL_INDEX(Cm_Click)},
    {"Extra", "Cm", 5, "Yinqiao Channel", "", "Extra_Form", CALL_INDEX(Cm_Click)},
    {"Extra", "Cm", 6, "Yangqiao Channel", "", "Extra_Form", CALL_INDEX(Cm_Click)},
    {"Extra", "Cm", 7, "Fifteen Collaterals", "Ctrl+F", nullptr, CALL_INDEX(Cm_Click)},
    {"Extra", "head1", -1, "-", "", nullptr, nullptr},
    {"Extra", "scalp11", -1, "Scalp Acupuncture", "", "Scalp", CALL(scalp11_Click)},

    {"Mer", "CYCLE_ITEM", 0, kMeridians[0].title, "Ctrl+M", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 1, kMeridians[1].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 2, kMeridians[2].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 3, kMeridians[3].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 4, kMeridians[4].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 5, kMeridians[5].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 6, kMeridians[6].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 7, kMeridians[7].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 8, kMeridians[8].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 9, kMeridians[9].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 10, kMeridians[10].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 11, kMeridians[11].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 12, kMeridians[12].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},
    {"Mer", "CYCLE_ITEM", 13, kMeridians[13].title, "", "Circ", CALL_INDEX(CYCLE_ITEM_Click)},

    {"Po", "Point_ITEM", 1, "&Points", "Ctrl+E", "form1", CALL_INDEX(Point_ITEM_Click)},
    {"Po", "Point_ITEM", 4, "&Specific Points", "Ctrl+S", "sspoint", CALL_INDEX(Point_ITEM_Click)},
    {"Po", "Point_ITEM", 5, "&Auricular Points", "Ctrl+A", "ear", CALL_INDEX(Point_ITEM_Click)},
    {"Po", "zf0", -1, "-", "", nullptr, nullptr},
    {"Po", "zf", -1, "&Method to select points", "", nullptr, nullptr},
    {"zf", "zf1", -1, "Selection of points by heavenly stems", "", "Method",
     [](Acup& a, int) { a.zf_Click(1); }},
    {"zf", "zf2", -1, "Selection of points by reinforcing child", "", "Method",
     [](Acup& a, int) { a.zf_Click(2); }},
    {"zf", "zf3", -1, "Selection of points by reinforcing mother and reducing son", "", "Method",
     [](Acup& a, int) { a.zf_Click(3); }},
    {"zf", "zf4", -1, "Selection of points by time", "", "Method", [](Acup& a, int) { a.zf_Click(4); }},
    {"zf", "zf5", -1, "Fei Teng Ba Fa", "", "Method", [](Acup& a, int) { a.zf_Click(5); }},
    {"zf", "zf6", -1, "Ling Gui Ba Fa", "", "Method", [](Acup& a, int) { a.zf_Click(6); }},

    {"Mr", "in", -1, "&Inquire Records", "F6", "Inqu_Form", CALL(in_Click)},
    {"Mr", "qui", -1, "-", "", nullptr, nullptr},
    {"Mr", "Ma", -1, "&Mark Statistics", "F7", "MarkSearch", CALL(Ma_Click)},
    {"Mr", "st", -1, "&General Statistics", "F8", "Sear_Form", CALL(st_Click)},
    {"Mr", "it3", -1, "-", "", nullptr, nullptr},
    {"Mr", "Con", -1, "&Output ", "F9", "last_diag_Form", CALL(Con_Click)},
    {"Mr", "clearR", -1, "&Clear Records", "", nullptr, CALL(clearR_Click)},

    {"bd", "inv", -1, "&Invoice", "F4", "mana_inv", CALL(inv_Click)},
    {"bd", "stin", -1, "Income &Statistics", "", "Incomest", CALL(stin_Click)},
    {"bd", "vo", -1, "-", "", nullptr, nullptr},
    {"bd", "doc", -1, "&Doctor Information", "F5", "doc_data", CALL(doc_Click)},
    {"bd", "padd", -1, "Inquire &Patient Information", "", "inqutel", CALL(padd_Click)},

    {"Hp", "Co", -1, "&Contents", "F1", nullptr, CALL(Co_Click)},
    {"Hp", "it2", -1, "-", "", nullptr, nullptr},
    {"Hp", "harlune", -1, "Home &Page", "", nullptr, CALL(harlune_Click)},
    {"Hp", "septran", -1, "-", "", nullptr, nullptr},
    {"Hp", "ab", -1, "&About", "", "Acutitle", CALL(ab_Click)},
    {"Hp", "regexit", -1, "&Exit", "", nullptr, CALL(regexit_Click)},
};

#undef CALL
#undef CALL_INDEX

struct MenuHead {
    const char* name;
    const char* caption;
};
// The access keys are O, T, E, X, M, P, R, A and H, one per menu; a new menu needs a letter that
// is not among them.
const MenuHead kMenus[] = {{"Op", "&Option"},   {"Tr", "&Treat"},      {"Th", "Th&eories"},
                           {"Extra", "E&xtra"}, {"Mer", "&Meridians"}, {"Po", "&Points"},
                           {"Mr", "&Record"},   {"bd", "M&anagement"}, {"Hp", "&Help"}};

// The toolbar, left to right: key, picture, tool tip; an empty key is a separator.
struct ToolEntry {
    // Also the action's object name and data, and the value Toolbar1_ButtonClick decides by. A key
    // that method does not know does nothing when clicked.
    const char* key;
    int picture;
    const char* tip;
    const char* window; // the window the command opens; disabled until it is part of the program
};
const ToolEntry kToolbar[] = {
    {"1fd", 1, "Treat new patient", "frmPatientsBasic"},
    {"2sd", 2, "Treat old patient", "Sec_diag_Form"},
    {"", 0, "", nullptr},
    {"3add", 3, "Add new diseases", "Add_Form"},
    {"4inq", 4, "Inquire cases record", "Inqu_Form"},
    {"5ms", 5, "Mark statistic", "MarkSearch"},
    {"6gs", 6, "General statistic", "Sear_Form"},
    {"", 0, "", nullptr},
    {"7inv", 7, "Manage and print invoice", "mana_inv"},
    {"8mail", 8, "Edit doctor information", "doc_data"},
    {"", 0, "", nullptr},
    {"9pri", 9, "Output patient's records", "last_diag_Form"},
    {"10hlp", 10, "Manual", nullptr},
    {"", 0, "", nullptr},
};

// The same four menus that setMenusEnabled switches. The two lists must change together, or a
// shortcut would still run a command of a locked menu.
const QStringList kLockableMenus{"Op", "Tr", "Mr", "bd"};

// Runs a command; when it fails on its way (a window whose load fails), the menus and the toolbar
// are put back as they were before it, and the failure goes on to the error report.
template <class F> void KeepMenusOnFailure(F&& command) {
    // The state is taken before the command runs, because the command itself may lock the menus or
    // disable the toolbar.
    const MainMenusState before;
    try {
        command();
    } catch (const ProgramExit&) {
        // An exit that is under way is no failure, so it passes without touching the menus.
        throw;
    } catch (...) {
        before.restore();
        throw;
    }
}
} // namespace

// Works in two passes: the menu heads first, then the entries, each put into the menu that its
// name finds in the hash. An entry naming a menu not yet in the hash would get a null pointer, so
// "zf" has to stand in the table before zf1 to zf6.
void Acup::buildMenus() {
    QHash<QString, QMenu*> menus;
    for (const MenuHead& h : kMenus) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(h.caption));
        m->setObjectName(QString::fromLatin1(h.name));
        menus.insert(m->objectName(), m);
    }
    Op = menus["Op"], Tr = menus["Tr"], Th = menus["Th"], Extra = menus["Extra"], Mer = menus["Mer"];
    Po = menus["Po"], Mr = menus["Mr"], bd = menus["bd"], Hp = menus["Hp"];

    for (const MenuEntry& e : kMenuTree) {
        QMenu* menu = menus.value(QString::fromLatin1(e.menu));
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        QAction* a;
        if (name == QLatin1String("zf")) {
            zf = menu->addMenu(caption);
            zf->setObjectName(name);
            menus.insert(name, zf);
            a = zf->menuAction();
        } else if (caption == QLatin1String("-")) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(caption);
        }
        a->setObjectName(name);
        if (e.index >= 0) a->setProperty("Index", e.index);
        if (*e.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            // The shortcut works from whichever window of the program is active, which is why the
            // lock on the menus is tested again when the command is triggered.
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        // These three get no handler here: a separator has no command, zf only opens, and Np is
        // connected below. Without the early continue the missing run would disable zf and Np.
        if (a->isSeparator() || name == QLatin1String("zf") || name == QLatin1String("Np")) continue;
        // Without a window name the handler alone decides: "Pdc" is enabled at once, while "Ah" is
        // enabled only if HerbDate is registered.
        const bool available = e.run && (!e.window || forms::isRegistered(QString::fromLatin1(e.window)));
        a->setEnabled(available);
        if (!e.run) continue;
        const Run run = e.run;
        const int index = e.index;
        // The string_view compares the characters; two const char pointers would be compared by
        // address. An entry of zf counts under Po, which is not among the lockable menus.
        const QString topMenu = QString::fromLatin1(e.menu == std::string_view("zf") ? "Po" : e.menu);
        connect(a, &QAction::triggered, this, guard([this, run, index, topMenu] {
                    // A shortcut never reaches a command of a menu that is locked.
                    if (kLockableMenus.contains(topMenu) && !menusEnabled()) return;
                    KeepMenusOnFailure([&] { run(*this, index); });
                }));
    }
    Np = item(QStringLiteral("Np"));
    Np->setCheckable(true);
    Np->setChecked(true);
    // The toggle decides the check mark itself, after the settings file is written.
    connect(Np, &QAction::triggered, this, guard([this] {
                // Qt flips a checkable action before it emits triggered. Flipping it back gives
                // Np_Click the state from before the click, and leaves that state standing when
                // the menus are locked or the write fails.
                Np->setChecked(!Np->isChecked());
                if (!menusEnabled()) return;
                Np_Click();
            }));
    Ph = item(QStringLiteral("Ph"));
}

void Acup::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    for (const ToolEntry& t : kToolbar) {
        if (!*t.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(t.key);
        QAction* a = Toolbar1->addAction(QIcon(ToolbarPicture(t.picture)), QString());
        a->setObjectName(key);
        a->setData(key);
        a->setToolTip(QString::fromLatin1(t.tip));
        a->setEnabled(!t.window || forms::isRegistered(QString::fromLatin1(t.window)));
        connect(a, &QAction::triggered, this,
                guard([this, key] { KeepMenusOnFailure([&] { Toolbar1_ButtonClick(key); }); }));
    }
}

// Finds a menu action by object name, and within a menu array by its Index; a negative index takes
// the first of that name. Actions owned by the toolbar are passed over. An action without the
// property reads as 0, so asking for index 0 also finds a single item. Null when nothing matches.
QAction* Acup::item(const QString& name, int index) const {
    const auto all = findChildren<QAction*>(name);
    for (QAction* a : all) {
        if (a->parent() == Toolbar1) continue;
        if (index < 0 || a->property("Index").toInt() == index) return a;
    }
    return nullptr;
}

// Separators carry no data and read as an empty text, so an empty key would find the first of
// them; an unknown key gives null.
QAction* Acup::toolButton(const QString& key) const {
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

// Switches the four menus together, so menusEnabled can judge by Op alone. The full title is
// stored at the first call, because a locked menu has lost its "&": "M&anagement" becomes
// "Management" and could not be rebuilt from the title shown.
void Acup::setMenusEnabled(bool enabled) {
    for (QMenu* m : {Op, Tr, Mr, bd}) {
        m->menuAction()->setEnabled(enabled);
        // A locked menu gives up its access key, so that the same key reaches the treatment
        // window's own control (Alt+A for "&Auricular Treat" beside "M&anagement").
        if (!m->property("accessTitle").isValid()) m->setProperty("accessTitle", m->title());
        const QString title = m->property("accessTitle").toString();
        m->setTitle(enabled ? title : QString(title).remove(QLatin1Char('&')));
    }
}

void Acup::setToolbarEnabled(bool enabled) {
    Toolbar1->setEnabled(enabled);
}

bool Acup::menusEnabled() const {
    return Op->menuAction()->isEnabled();
}

bool Acup::toolbarEnabled() const {
    return Toolbar1->isEnabled();
}

// The knowledge base and the case database are required, and openOrEnd ends the program without
// them. The two picture stores are optional: a failure is recorded in the store's problem text and
// in the notices, and the start goes on.
void Acup::openStores(const QString& programDir, QStringList& notices) {
    openOrEnd(fileInDir(programDir, StoreFiles::KnowledgeBase), [](const QString& p) {
        auto kb = std::make_unique<KnowledgeBase>();
        kb->open(p, StoreFiles::KnowledgeBasePassword);
        DataHandles.KnowledgeDb = std::move(kb);
    });
    openOrEnd(fileInDir(programDir, StoreFiles::CaseHistory), [](const QString& p) {
        auto cases = std::make_unique<CaseHistory>();
        cases->open(p);
        DataHandles.CaseDb = std::move(cases);
    });
    // A picture store that cannot be used is left as it is; the program goes on without it and
    // every window that would show one of its pictures says so in its own way.
    auto openPictures = [&](const QString& fileName, const QString& password, const QString& table,
                            QString& connection, std::unique_ptr<PictureStore>& store, QString& problem,
                            const QString& without) {
        const QString p = fileInDir(programDir, fileName);
        connection = QStringLiteral("Data Source=%1;Database password=%2").arg(p, password);
        try {
            auto s = std::make_unique<PictureStore>();
            s->open(p, password, table);
            store = std::move(s);
        } catch (const AppError& e) {
            problem = e.description();
            notices << StartsWithout(e.description(), without);
        }
    };
    auto& s = ImageStores;
    openPictures(StoreFiles::ImageStore, StoreFiles::ImageStorePassword, kImagesTable,
                 s.ImageStoreConnectionString, s.ImageStoreConnection, s.ImageStoreProblem,
                 kWithoutImageStore);
    openPictures(StoreFiles::PictureStore, StoreFiles::PictureStorePassword, kPointImagesTable,
                 s.PictureStoreConnectionString, s.PictureStoreConnection, s.PictureStoreProblem,
                 kWithoutPictureStore);
}

// The order matters. AppDir comes first because the lock, the clean-up and the stores all work in
// that folder; the clean-up comes after the lock, when no second run can be using the files; the
// stores come before the password and the window. An AppError from the settings onward is reported
// and ends the program.
void Acup::MDIForm_Load(const QString& programDir) {
    // Every window of the program, its message boxes, print preview and help window included,
    // carries the program's icon.
    QApplication::setWindowIcon(ProgramIcon());
    AppSettings.AppDir = QDir::cleanPath(programDir);
    const InstanceLock lock = sys().acquireSingleInstance(AppSettings.AppDir);
    if (lock.result == InstanceLock::HeldByOther) {
        MsgBox(QStringLiteral("Orvane already run!"), vbInformation);
        EndProgram(0);
    }
    if (lock.result == InstanceLock::Failed) {
        MsgBox(ProgramFolderUnusable(AppSettings.AppDir, lock.reason), vbCritical);
        EndProgram(1);
    }
    // What an interrupted backup or restore left behind is tidied before the case database opens.
    const QString kept = CaseBackup::keepLeftovers(AppSettings.AppDir);
    if (!kept.isEmpty()) MsgBox(SafetyCopyKept(kept), vbInformation);
    SettingsFiles::removeUnfinishedWrites();
    SelectionClock.UsePresentTime = -1;
    // What the start-up has to tell (a settings file it cannot read, a store it goes on without),
    // shown once the main window is up.
    QStringList notices;
    openStores(AppSettings.AppDir, notices);

    try {
        const SettingsFiles::DemoSettings demo =
            readOrNotice(SettingsFiles::readDemo, SettingsFiles::firstStartDemo(), notices);
        // No Password is "1" or "0" as written; anything else is told, and the password is asked
        // for as with "0", so that a stored one is never passed over.
        const bool noPassword = demo.noPassword == QLatin1String("1");
        if (!noPassword && demo.noPassword != QLatin1String("0"))
            notices << SettingsFiles::passwordFlagNotice(demo.noPassword);
        const QString stored = readOrNotice(SettingsFiles::readStoredPassword, QString(), notices);
        // Three cases: with No Password set the box is not shown; with no stored password there is
        // nothing to compare, but the mark stays off; otherwise the PASS box comes up and check()
        // holds the start until the entry matches.
        if (noPassword) {
            Np->setChecked(true);
        } else if (stored.isEmpty()) {
            Np->setChecked(false);
        } else {
            forms::get<PASS>().Show(1);
            check();
            Np->setChecked(false);
        }

        const QString herbName =
            readOrNotice(SettingsFiles::readHerbName, SettingsFiles::FirstStartHerbName, notices);
        if (herbName == QLatin1String("0")) {
            Ph->setText(kLatinCaption);
            AppSettings.HerbNameMode = QStringLiteral("0");
        } else {
            Ph->setText(kPinYinCaptionAtStart);
            AppSettings.HerbNameMode = QStringLiteral("1");
        }

        AppSettings.CurrencyUnit = demo.currencyUnit;
        // A problem does not have to make the store unusable: if it does, the notice adds what can
        // not be used, otherwise the problem text stands alone.
        if (const auto practice = PracticeDb::startUp(AppSettings.AppDir, AppSettings.CurrencyUnit);
            !practice.problem.isEmpty())
            notices << (practice.unusable ? StartsWithout(practice.problem, kWithoutPracticeStore)
                                          : practice.problem);
        // NoRecordGuard reads this flag instead of the database, so it has to be renewed whenever
        // the table may have become empty or filled.
        AppSettings.CaseTableEmpty = DataHandles.CaseDb->patientsEmpty() ? 1 : 0;

        show();
        for (const QString& notice : notices)
            MsgBox(notice, vbExclamation);
        if (demo.showSplash == QLatin1String("1")) {
            Acutitle& about = forms::get<Acutitle>();
            CenterForm(about);
            about.Show(1);
            forms::unload<Acutitle>();
        }
        forms::unload<PASS>();
    } catch (const AppError& e) {
        ErrorReportBox(e);
        MDIForm_Unload();
    }
}

// The Exit items of the Option and Help menus, the window's close button, a third wrong password
// and a failed start-up all end here, with code 0.
void Acup::MDIForm_Unload() {
    EndProgram(0);
}

void Acup::closeEvent(QCloseEvent* e) {
    // Qt is told not to close the window; the end comes from EndProgram. The call is guarded
    // because exceptions must not escape from a Qt event handler.
    e->ignore();
    guarded([this] { MDIForm_Unload(); });
}

// Expects the PASS box to have been shown once already, since the loop compares before it asks.
// With three wrong entries in a row the path is: message, ask, message, ask, message,
// MDIForm_Unload; a right entry before that ends the loop.
void Acup::check() {
    const QString stored = SettingsFiles::passwordInForce();
    int failures = 0;
    while (AppSettings.EnteredPassword != stored) {
        MsgBox(QStringLiteral("Password Wrong!"), vbInformation);
        if (++failures == 3) MDIForm_Unload();
        forms::get<PASS>().Show(1);
    }
}

// True means the caller has to stop. The flags tell what to release before that: enableAll calls
// EnableMainMenus and takes precedence over enableToolbar, which frees the toolbar a button click
// had disabled. With both false only the message is shown.
bool Acup::NoRecordGuard(bool enableToolbar, bool enableAll) {
    if (AppSettings.CaseTableEmpty != 1) return false;
    MsgBox(QStringLiteral("No record!"), vbInformation);
    if (enableAll)
        EnableMainMenus();
    else if (enableToolbar)
        EnableToolbar();
    return true;
}

// --- Option ---------------------------------------------------------------------------------

void Acup::se_Click() {
    OpenWindow(QStringLiteral("Price"), 1);
}

void Acup::Cp_Click() {
    forms::get<newp_Form>().Show(1);
}

// The settings are written whole with just noPassword changed, so the other values survive. A set
// mark leads to "0" and is cleared, a clear one leads to "1" and is set; setChecked does not emit
// triggered, so the handler is not run again.
void Acup::Np_Click() {
    const bool wasChecked = Np->isChecked();
    // An unreadable file is written anew with the settings in force.
    SettingsFiles::DemoSettings demo = SettingsFiles::demoToRewrite();
    demo.noPassword = wasChecked ? QStringLiteral("0") : QStringLiteral("1");
    SettingsFiles::writeDemo(demo, QStringLiteral("the No Password setting"));
    Np->setChecked(!wasChecked);
}

// Example: at the start in mode "1" the caption is the one with "&Yin". It differs from
// kLatinCaption, so the click stores "0" and shows the Latin caption; the next click stores "1"
// and shows kPinYinCaption.
void Acup::Ph_Click() {
    const bool toPinYin = Ph->text() == kLatinCaption;
    const QString mode = toPinYin ? QStringLiteral("1") : QStringLiteral("0");
    // The file first: the caption and the mode change only when the setting is stored.
    SettingsFiles::writeHerbName(mode);
    Ph->setText(toPinYin ? kPinYinCaption : kLatinCaption);
    AppSettings.HerbNameMode = mode;
}

void Acup::ddis_Click() {
    OpenWindow(QStringLiteral("Add_Form"), 1);
}

void Acup::Ah_Click() {
    OpenWindow(QStringLiteral("HerbDate"), 1);
}

void Acup::editprescription_Click() {
    OpenWindow(QStringLiteral("editdis"), 1);
}

void Acup::Pdc_Click() {
    // The layout reads the disease table of the knowledge base itself; no staging table.
    RunReport(QStringLiteral("Dcode.RPT"), 0);
}

void Acup::et_Click() {
    MDIForm_Unload();
}

// --- Treat ----------------------------------------------------------------------------------

void Acup::Diag_Item_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    // One treatment at a time: its windows hold the program's single current case.
    if (TreatmentOpen()) return;
    if (Index == 0) {
        RefreshCaseTableEmpty();
        // The lock is set before the window opens and stays when it does. If the window can not be
        // opened, nothing would release the lock later, so it is released at once.
        LockMainMenus();
        if (!OpenWindow(QStringLiteral("frmPatientsBasic"), 0)) EnableMainMenus();
        return;
    }
    // Tested before the lock is set, so a refusal leaves no locked menus behind.
    if (NoRecordGuard(true, true)) return;
    LockMainMenus();
    if (!OpenWindow(QStringLiteral("Sec_diag_Form"), 0)) EnableMainMenus();
}

// --- Theories -------------------------------------------------------------------------------

void Acup::Yy_Click(int) {
    OpenWindow(QStringLiteral("theory"), 1);
}

void Acup::bone_Click(int) {
    OpenWindow(QStringLiteral("frmtheo"), 1);
}

void Acup::ot_Click() {
    OpenWindow(QStringLiteral("tongueNew"), 1);
}

void Acup::pulsem_Click() {
    OpenWindow(QStringLiteral("Pulsenew"), 1);
}

void Acup::iih_Click() {
    OpenWindow(QStringLiteral("inquherb"), 0);
}

// --- Extra ----------------------------------------------------------------------------------

void Acup::Cm_Click(int Index) {
    // Set before the window is opened, so that it can pick the channel from the shared selector.
    // Index 7 has no window: it shows the help entry, which is why its line in kMenuTree names
    // none.
    WindowSelectors.CurrentExtraChannel = qint16(Index);
    if (Index == 7) {
        Help::show(fileInDir(AppSettings.AppDir, QStringLiteral("theory.hlp")), Help::Key,
                   QStringLiteral("COLL"));
        return;
    }
    OpenWindow(QStringLiteral("Extra_Form"), 1);
}

void Acup::scalp11_Click() {
    OpenWindow(QStringLiteral("Scalp"), 1);
}

// --- Meridians and points -------------------------------------------------------------------

void Acup::CYCLE_ITEM_Click(int Index) {
    // The menu entry with this index takes its title from kMeridians at the same index, 0 to 13,
    // so the selector numbers the meridians as that table does.
    WindowSelectors.CurrentMeridianIndex = qint16(Index);
    OpenWindow(QStringLiteral("Circ"), 1);
}

void Acup::Point_ITEM_Click(int Index) {
    // The indexes are those of the menu array, which has gaps: 1, 4 and 5. Any other number does
    // nothing.
    switch (Index) {
    case 1:
        OpenWindow(QStringLiteral("form1"), 1);
        break;
    case 4:
        OpenWindow(QStringLiteral("sspoint"), 1);
        break;
    case 5:
        OpenWindow(QStringLiteral("ear"), 1);
        break;
    default:
        break;
    }
}

void Acup::zf_Click(int mode) {
    // The mode, 1 to 6 from the zf submenu, is set first so that both an open window's SetUpMode
    // and a fresh load find it.
    WindowSelectors.TimeSelectionMode = qint16(mode);
    // An open window is not loaded again but set up for the chosen method as a load sets it up.
    if (auto* open = qobject_cast<Method*>(forms::findLoaded(QStringLiteral("Method")))) open->SetUpMode();
    OpenWindow(QStringLiteral("Method"), 0);
}

// --- Record ---------------------------------------------------------------------------------

void Acup::in_Click() {
    // The toolbar flag is true since the "4inq" button disables the toolbar and leaves it so; a
    // refusal opens no window that would enable it again. Ma_Click does the same for "5ms".
    if (NoRecordGuard(true)) return;
    OpenWindow(QStringLiteral("Inqu_Form"), 0);
}

void Acup::Ma_Click() {
    if (NoRecordGuard(true)) return;
    OpenWindow(QStringLiteral("MarkSearch"), 1);
}

void Acup::st_Click() {
    // No flag here: for "6gs" Toolbar1_ButtonClick enables the toolbar itself after the handler
    // returns. The same holds for "9pri" and "7inv".
    if (NoRecordGuard(false)) return;
    OpenWindow(QStringLiteral("Sear_Form"), 1);
}

void Acup::Con_Click() {
    if (NoRecordGuard(false)) return;
    OpenWindow(QStringLiteral("last_diag_Form"), 1);
}

void Acup::clearR_Click() {
    if (NoRecordGuard(true)) return;
    CaseHistory& cases = *DataHandles.CaseDb;
    // Asks the database itself, as the flag tested above is only a stored copy; with no patients
    // there is nothing to confirm.
    if (cases.patientCount() == 0) return;
    const int answer =
        MsgBox(QStringLiteral("Recommend that should back up the data file at first.") +
                   QStringLiteral("\r\r") + QStringLiteral(" Are you sure to delete all case records?"),
               vbQuestion | vbYesNo);
    if (answer != vbYes) return;
    // Both tables go in one transaction; a failure deletes nothing and leaves the flag as it was.
    cases.clearAll();
    RefreshCaseTableEmpty();
}

// --- Management -----------------------------------------------------------------------------

void Acup::inv_Click() {
    if (NoRecordGuard(false)) return;
    // Looked up here instead of through OpenWindow because the invoice grid has to be cleared
    // between finding the window and showing it. A missing window returns before the clearing, so
    // the grid's data stays.
    Form* window = forms::getByName(QStringLiteral("mana_inv"));
    if (!window) {
        MsgBox(WindowMissingMessage(QStringLiteral("mana_inv")), vbExclamation);
        return;
    }
    // The invoice grid starts empty.
    PracticeDb(AppSettings.AppDir).clearInvoiceGrid();
    window->Show(1);
}

void Acup::stin_Click() {
    if (NoRecordGuard(false)) return;
    OpenWindow(QStringLiteral("Incomest"), 1);
}

void Acup::doc_Click() {
    OpenWindow(QStringLiteral("doc_data"), 1);
}

void Acup::padd_Click() {
    if (NoRecordGuard(false)) return;
    OpenWindow(QStringLiteral("inqutel"), 1);
}

// --- Help -----------------------------------------------------------------------------------

void Acup::Co_Click() {
    Help::show(fileInDir(AppSettings.AppDir, QStringLiteral("orvane.hlp")), Help::Contents);
}

void Acup::harlune_Click() {
    sys().openAddress(Product::HomePage);
}

void Acup::ab_Click() {
    forms::get<Acutitle>().Show(1);
}

void Acup::regexit_Click() {
    MDIForm_Unload();
}

// --- Toolbar --------------------------------------------------------------------------------

void Acup::Toolbar1_ButtonClick(const QString& key) {
    // Two groups of keys. Commands in leaveDisabled leave the toolbar off when their window has
    // opened; those in enableAfter turn it off only while the handler runs. The help key belongs
    // to neither and leaves the toolbar as it is.
    static const QStringList leaveDisabled{"1fd", "2sd", "3add", "4inq", "5ms"};
    static const QStringList enableAfter{"6gs", "7inv", "8mail", "9pri"};
    if (leaveDisabled.contains(key)) {
        // The opened window enables the toolbar again when it closes.
        Toolbar1->setEnabled(false);
        // For "4inq" and "5ms" NoRecordGuard enables the toolbar again when there are no records;
        // a handler that throws is covered by KeepMenusOnFailure, which restores the earlier
        // state.
        if (key == QLatin1String("1fd")) Diag_Item_Click(0);
        if (key == QLatin1String("2sd")) Diag_Item_Click(1);
        if (key == QLatin1String("3add")) ddis_Click();
        if (key == QLatin1String("4inq")) in_Click();
        if (key == QLatin1String("5ms")) Ma_Click();
    } else if (enableAfter.contains(key)) {
        Toolbar1->setEnabled(false);
        try {
            if (key == QLatin1String("6gs")) st_Click();
            if (key == QLatin1String("7inv")) inv_Click();
            if (key == QLatin1String("8mail")) doc_Click();
            if (key == QLatin1String("9pri")) Con_Click();
        } catch (...) {
            EnableToolbar();
            throw;
        }
        EnableToolbar();
    } else if (key == QLatin1String("10hlp")) {
        Co_Click();
    }
}

// --- Toolbar pictures -----------------------------------------------------------------------

QPixmap ToolbarPicture(int number) {
    // The drawing fills the 16 by 16 pixels that buildToolbar sets as icon size. A number outside
    // 1 to 10 returns the transparent pixmap.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 60), red(180, 30, 30), green(30, 130, 60), blue(30, 80, 170),
        paper(250, 250, 240);
    // Head and shoulders sit at the left, x 1 to 11, so a mark fits at the right. The pen is off
    // afterwards, so callers set one before drawing lines.
    auto person = [&](QColor c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(3, 1, 6, 6));
        p.drawRoundedRect(QRectF(1, 8, 10, 7), 3, 3);
    };
    // Half-pixel coordinates centre the one-pixel pen on whole pixels, which keeps the outline
    // sharp under antialiasing.
    auto sheet = [&] {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
    };
    switch (number) {
    case 1: // new patient
        person(blue);
        p.setPen(QPen(green, 2));
        p.drawLine(QPointF(12, 8), QPointF(12, 15));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
        break;
    case 2: // known patient
        person(blue);
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        // A clock: the ellipse is centred at 9 + 3.25 = 12.25 and 8 + 3.25 = 11.25, the point
        // where both hands start.
        p.drawEllipse(QRectF(9, 8, 6.5, 6.5));
        p.drawLine(QPointF(12.25, 11.25), QPointF(12.25, 9.2));
        p.drawLine(QPointF(12.25, 11.25), QPointF(14, 11.25));
        break;
    case 3: // add disease
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(200, 60, 60));
        p.drawRect(QRectF(1.5, 2.5, 9, 12));
        p.setPen(QPen(green, 2));
        p.drawLine(QPointF(12, 7), QPointF(12, 15));
        p.drawLine(QPointF(8, 11), QPointF(16, 11));
        break;
    case 4: // inquire cases
        sheet();
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(6, 6, 6, 6));
        p.drawLine(QPointF(11.5, 11.5), QPointF(15, 15));
        break;
    case 5: // mark statistic
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        // The bars grow upwards from a common foot at y 15: 10 + 5, 6 + 9 and 3 + 12.
        p.drawRect(QRectF(1, 10, 3, 5));
        p.drawRect(QRectF(5, 6, 3, 9));
        p.setBrush(red);
        p.drawRect(QRectF(9, 3, 3, 12));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(0.5, 15.5), QPointF(15.5, 15.5));
        break;
    case 6: // general statistic
        p.setPen(QPen(ink, 1));
        p.setBrush(blue);
        // drawPie takes sixteenths of a degree, counted anticlockwise from three o'clock. The
        // first slice runs from 90 to 340 degrees, the second from 340 over 110 more to 450, which
        // is 90 again, so together they close the circle.
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, 250 * 16);
        p.setBrush(QColor(230, 180, 40));
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 340 * 16, 110 * 16);
        break;
    case 7: // invoice
        sheet();
        p.setPen(QPen(green, 1.5));
        p.drawText(QRectF(2, 2, 11, 12), Qt::AlignCenter, QStringLiteral("$"));
        break;
    case 8: // doctor information
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(0.5, 3.5, 15, 10));
        p.drawLine(QPointF(0.5, 3.5), QPointF(8, 9));
        p.drawLine(QPointF(15.5, 3.5), QPointF(8, 9));
        break;
    case 9: // output records: a printer
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(160, 160, 170));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(paper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case 10: // manual
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(60, 110, 190));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        p.setPen(QPen(Qt::white, 2));
        {
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(11);
            p.setFont(f);
        }
        p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    default:
        break;
    }
    return pm;
}
