#include "shell/Acup.h"

#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/settings_files.h"
#include "shell/Acutitle.h"
#include "shell/PASS.h"
#include "shell/newp_Form.h"
#include "shell/product.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/picture_stores.h"
#include "stores/practice_db.h"
#include "stores/store_files.h"

#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>
#include <memory>

namespace {
std::unique_ptr<Acup>& slot() {
    static std::unique_ptr<Acup> a;
    return a;
}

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
} // namespace

Acup& Acup::instance() {
    if (!slot()) slot().reset(new Acup());
    return *slot();
}

Acup* Acup::existing() {
    return slot().get();
}

void Acup::destroyInstance() {
    forms::setMdiArea(nullptr);
    setMainFrame(nullptr, {});
    slot().reset();
}

Acup::Acup() {
    setObjectName(QStringLiteral("Acup"));
    setWindowTitle(Product::MainCaption);
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    buildMenus();
    resize(1024, 720);
    forms::setMdiArea(m_mdi);
    setMainFrame(this, [this] { return Toolbar1 ? Toolbar1->height() : 0; });
}

void Acup::buildMenus() {
    auto item = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, guard([this, handler] { (this->*handler)(); }));
        return a;
    };
    Op = menuBar()->addMenu(QStringLiteral("&Option"));
    Op->setObjectName(QStringLiteral("Op"));
    Cp = item(Op, "Cp", QStringLiteral("Se&t Password"), &Acup::Cp_Click);
    Np = Op->addAction(QStringLiteral("&No Password"));
    Np->setObjectName(QStringLiteral("Np"));
    Np->setCheckable(true);
    Np->setChecked(true);
    // The toggle decides the check mark itself, after the settings file is written.
    connect(Np, &QAction::triggered, this, guard([this] {
                Np->setChecked(!Np->isChecked());
                Np_Click();
            }));
    Ph = item(Op, "Ph", kLatinCaption, &Acup::Ph_Click);
    Op->addSeparator()->setObjectName(QStringLiteral("sep"));
    et = item(Op, "et", QStringLiteral("E&xit"), &Acup::et_Click);

    Hp = menuBar()->addMenu(QStringLiteral("&Help"));
    Hp->setObjectName(QStringLiteral("Hp"));
    ab = item(Hp, "ab", QStringLiteral("&About"), &Acup::ab_Click);
    regexit = item(Hp, "regexit", QStringLiteral("&Exit"), &Acup::et_Click);
}

void Acup::openStores(const QString& programDir) {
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
    auto openPictures = [](const QString& password, QString& connection,
                           std::unique_ptr<PictureStore>& store) {
        return [&connection, &store, password](const QString& p) {
            connection = QStringLiteral("Data Source=%1;Database password=%2").arg(p, password);
            auto s = std::make_unique<PictureStore>();
            s->open(p, password);
            store = std::move(s);
        };
    };
    openOrEnd(fileInDir(programDir, StoreFiles::ImageStore),
              openPictures(StoreFiles::ImageStorePassword, ImageStores.ImageStoreConnectionString,
                           ImageStores.ImageStoreConnection));
    openOrEnd(fileInDir(programDir, StoreFiles::PictureStore),
              openPictures(StoreFiles::PictureStorePassword, ImageStores.PictureStoreConnectionString,
                           ImageStores.PictureStoreConnection));
}

void Acup::MDIForm_Load(const QString& programDir) {
    AppSettings.AppDir = QDir::cleanPath(programDir);
    if (!sys().acquireSingleInstance(AppSettings.AppDir)) {
        MsgBox(QStringLiteral("Orvane already run!"), vbInformation);
        EndProgram(0);
    }
    SelectionClock.UsePresentTime = -1;
    openStores(AppSettings.AppDir);

    try {
        const SettingsFiles::DemoSettings demo = SettingsFiles::readDemo();
        const QString stored = SettingsFiles::readStoredPassword();
        if (demo.noPassword != QLatin1String("0")) {
            Np->setChecked(true);
        } else if (stored.isEmpty()) {
            Np->setChecked(false);
        } else {
            forms::get<PASS>().Show(1);
            check();
            Np->setChecked(false);
        }

        const QString herbName =
            SettingsFiles::readFields(SettingsFiles::path(SettingsFiles::HerbName), 1).at(0);
        if (herbName == QLatin1String("0")) {
            Ph->setText(kLatinCaption);
            AppSettings.HerbNameMode = QStringLiteral("0");
        } else {
            Ph->setText(kPinYinCaptionAtStart);
            AppSettings.HerbNameMode = QStringLiteral("1");
        }

        AppSettings.CurrencyUnit = SettingsFiles::readDemo().currencyUnit;
        {
            PracticeDb practice(AppSettings.AppDir);
            practice.seedDoctor(AppSettings.CurrencyUnit);
        }
        AppSettings.CaseTableEmpty = DataHandles.CaseDb->patientsEmpty() ? 1 : 0;

        show();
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

void Acup::MDIForm_Unload() {
    EndProgram(0);
}

void Acup::closeEvent(QCloseEvent* e) {
    e->ignore();
    guarded([this] { MDIForm_Unload(); });
}

void Acup::check() {
    const QString stored = SettingsFiles::readStoredPassword();
    int failures = 0;
    while (AppSettings.EnteredPassword != stored) {
        MsgBox(QStringLiteral("Password Wrong!"), vbInformation);
        if (++failures == 3) MDIForm_Unload();
        forms::get<PASS>().Show(1);
    }
}

void Acup::Np_Click() {
    const bool wasChecked = Np->isChecked();
    SettingsFiles::DemoSettings demo = SettingsFiles::readDemo();
    demo.noPassword = wasChecked ? QStringLiteral("0") : QStringLiteral("1");
    SettingsFiles::writeDemo(demo);
    Np->setChecked(!wasChecked);
}

void Acup::Ph_Click() {
    const bool toPinYin = Ph->text() == kLatinCaption;
    const QString mode = toPinYin ? QStringLiteral("1") : QStringLiteral("0");
    // The file first: the caption and the mode change only when the setting is stored.
    SettingsFiles::writeLine(SettingsFiles::path(SettingsFiles::HerbName), mode);
    Ph->setText(toPinYin ? kPinYinCaption : kLatinCaption);
    AppSettings.HerbNameMode = mode;
}

void Acup::Cp_Click() {
    forms::get<newp_Form>().Show(1);
}

void Acup::et_Click() {
    MDIForm_Unload();
}

void Acup::ab_Click() {
    forms::get<Acutitle>().Show(1);
}
