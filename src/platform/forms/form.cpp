/*
 * Keeps one instance of each window under its name and runs its life from load to deletion. A
 * lookup returns the loaded instance or creates one through its factory and passes it to adopt,
 * which runs Form_Load. Show places an MDI child in its frame and, when modal, blocks in a nested
 * loop that Hide, Unload or the destructor ends. Unload takes the window out of the registry at
 * once but leaves its deletion to the event loop.
 */
#include "platform/forms/form.h"

#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
struct Registry {
    QHash<QString, forms::Factory> factories;
    // The QPointers turn null when a window is destroyed, so a leftover entry reads as not loaded.
    QHash<QString, QPointer<Form>> loaded;
    QPointer<QMdiArea> mdi;
    forms::ModalRunner modalRunner;
};
Registry& reg() {
    static Registry r;
    return r;
}
} // namespace

Form::Form(const QString& formName, Kind kind) : QWidget(nullptr), m_formName(formName), m_kind(kind) {
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
    endModalLoop();
    auto& loaded = reg().loaded;
    auto it = loaded.find(m_formName);
    // Deletion comes later than Unload, so a new window may already hold this name; its entry must
    // stay.
    if (it != loaded.end() && (it.value().isNull() || it.value() == this)) loaded.erase(it);
}

void Form::attachToMdi() {
    if (m_kind != Kind::MdiChild || m_sub || !reg().mdi) return;
    // The place the Load handler gave the window (CenterForm, in the main window's client area)
    // becomes the place of its frame there.
    const bool placed = testAttribute(Qt::WA_Moved);
    // The position is read first because addSubWindow gives the window a new parent, after which
    // pos() no longer means the place Load chose.
    const QPoint place = pos();
    m_sub = reg().mdi->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    if (placed) m_sub->move(place);
}

QWidget* Form::frameWidget() const {
    return m_sub ? static_cast<QWidget*>(m_sub.data()) : const_cast<Form*>(this);
}

void Form::titleBarClose() {
    Unload();
}

void Form::closeEvent(QCloseEvent* e) {
    // Every close that does not come from Unload is the user's title-bar close.
    e->ignore();
    // Unload has already begun, so a close arriving now must not run the exit path a second time.
    if (m_unloading) return;
    guarded([this] { titleBarClose(); });
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Escape is accepted and dropped here, so it neither closes the window nor travels on to a
    // parent widget.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::Show(int modal) {
    // A window whose Load handed the flow on and unloaded it is not shown by the Show that loaded it.
    if (m_unloading) return;
    attachToMdi();
    QWidget* w = frameWidget();
    // Modality has to be set before show(), since Qt does not apply a change to a window that is
    // already visible.
    if (modal && !reg().modalRunner) {
        if (!isMdiChild()) setWindowModality(Qt::ApplicationModal);
    }
    w->show();
    if (m_sub) QWidget::show();
    w->raise();
    w->activateWindow();
    if (!modal) return;

    if (auto& runner = reg().modalRunner) {
        runner(*this);
        if (programExiting()) throw ProgramExit{};
        return;
    }
    QEventLoop loop;
    m_modalLoop = &loop;
    // The window can be destroyed while the loop runs, so its members are touched afterwards only
    // if this pointer is still set.
    QPointer<Form> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self) {
        self->m_modalLoop = nullptr;
        self->setWindowModality(Qt::NonModal);
    }
    // When the loop ended because the program is exiting, the throw keeps the caller from carrying
    // on after its Show as if the window had been answered.
    if (programExiting()) throw ProgramExit{};
}

void Form::endModalLoop() {
    // Clearing the pointer makes a second call harmless, as when Unload ends the loop and the
    // destructor comes here again.
    if (m_modalLoop) {
        m_modalLoop->quit();
        m_modalLoop = nullptr;
    }
}

void Form::Hide() {
    // The instance stays registered, so the next lookup returns it with its contents and does not
    // run Form_Load again.
    frameWidget()->hide();
    endModalLoop();
}

bool Form::isShown() const {
    return frameWidget()->isVisible();
}

void Form::Unload() {
    if (m_unloading) return;
    // Set before Form_Unload so that a handler calling Unload again returns at once instead of
    // recursing.
    m_unloading = true;
    Form_Unload();
    auto& loaded = reg().loaded;
    auto it = loaded.find(m_formName);
    // With the entry gone, a lookup by this name creates a fresh window even though the old one is
    // not yet deleted.
    if (it != loaded.end() && it.value() == this) loaded.erase(it);
    frameWidget()->hide();
    endModalLoop();
    // Deletion is deferred because Unload is often called from one of the window's own handlers,
    // which still has to return through it.
    frameWidget()->deleteLater();
}

int Form::Top() const {
    // For an MDI child this is the frame's place within the area; at 15 twips a pixel, y = 10
    // gives 150.
    return pxToTwips(frameWidget()->y());
}
int Form::Left() const {
    return pxToTwips(frameWidget()->x());
}
int Form::Width() const {
    return pxToTwips(frameWidget()->frameGeometry().width());
}
int Form::Height() const {
    return pxToTwips(frameWidget()->frameGeometry().height());
}
void Form::setTop(int t) {
    frameWidget()->move(frameWidget()->x(), twipsToPx(t));
}
void Form::setLeft(int l) {
    frameWidget()->move(twipsToPx(l), frameWidget()->y());
}

void Form::setClientSizeTwips(int width, int height) {
    // Sets the inner size, unlike Width and Height, which measure the outer frame: 3000 by 1500
    // twips fix 200 by 100 pixels.
    setFixedSize(twipsToPx(width), twipsToPx(height));
}

void Form::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

namespace forms {

void registerForm(const QString& name, Factory factory) {
    reg().factories.insert(name, std::move(factory));
}

void unregisterForm(const QString& name) {
    reg().factories.remove(name);
}

bool isRegistered(const QString& name) {
    return reg().factories.contains(name);
}

void adopt(Form* form) {
    // Registered before Form_Load so that code looking the window up by name during its own load
    // finds this instance instead of creating another.
    reg().loaded.insert(form->formName(), form);
    try {
        form->Form_Load();
    } catch (...) {
        // A window whose load fails is gone, with the frame it may have been shown in.
        reg().loaded.remove(form->formName());
        form->frameWidget()->hide();
        form->frameWidget()->deleteLater();
        throw;
    }
}

Form* findLoaded(const QString& name) {
    auto it = reg().loaded.find(name);
    return it == reg().loaded.end() ? nullptr : it.value().data();
}

bool isLoaded(const QString& name) {
    return findLoaded(name) != nullptr;
}

Form* getByName(const QString& name) {
    if (Form* f = findLoaded(name)) return f;
    auto it = reg().factories.find(name);
    if (it == reg().factories.end()) return nullptr;
    Form* created = it.value()();
    adopt(created);
    return created;
}

void unloadByName(const QString& name) {
    if (Form* f = findLoaded(name)) f->Unload();
}

void unloadAll() {
    // Works on a copy of the list, because each Unload erases its entry from the hash.
    const auto all = reg().loaded.values();
    for (const auto& f : all)
        if (f) f->Unload();
    reg().loaded.clear();
}

void setMdiArea(QMdiArea* area) {
    reg().mdi = area;
}

QMdiArea* mdiArea() {
    return reg().mdi;
}

void setModalRunner(ModalRunner runner) {
    reg().modalRunner = std::move(runner);
}

} // namespace forms
