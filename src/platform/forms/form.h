#pragma once
// Windows with one default instance each: created and loaded on first use, kept by Hide,
// destroyed by Unload. Modal Show runs a nested loop until the window is hidden or unloaded.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QEventLoop;

class Form : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { TopLevel, MdiChild };

    explicit Form(const QString& formName, Kind kind = Kind::TopLevel);
    ~Form() override;

    const QString& formName() const { return m_formName; }
    bool isMdiChild() const { return m_kind == Kind::MdiChild; }

    // The window's Load handler; the registry runs it once after creating the instance.
    virtual void Form_Load() {}
    // The window's Unload handler; it runs before the window is destroyed.
    virtual void Form_Unload() {}
    // The title-bar close takes the path of the window's own exit; by default it unloads.
    virtual void titleBarClose();

    // 0 modeless, 1 modal. An unloaded window (one whose Load unloaded it again) stays hidden.
    void Show(int modal = 0);
    void Hide();
    void Unload();
    bool isShown() const;

    // Outer geometry in twips (15 twips = 1 pixel), as the windows' layouts give it.
    int Top() const;
    int Left() const;
    int Width() const;
    int Height() const;
    void setTop(int twips);
    void setLeft(int twips);
    void setClientSizeTwips(int width, int height);

    // The widget the window system moves: the MDI frame of a child, else the window itself.
    QWidget* frameWidget() const;

    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    friend struct FormsRegistryAccess;
    void attachToMdi();
    void endModalLoop();

    QString m_formName;
    Kind m_kind;
    QPointer<QMdiSubWindow> m_sub;
    QEventLoop* m_modalLoop = nullptr;
    bool m_unloading = false;
};

namespace forms {

using Factory = std::function<Form*()>;

// Registers how to create a window that is reached by name (windows of other folders).
void registerForm(const QString& name, Factory factory);
void unregisterForm(const QString& name);
bool isRegistered(const QString& name);

// The default instance by name: created and loaded on first use; nullptr when nothing is
// registered under that name.
Form* getByName(const QString& name);
// The loaded instance, or nullptr; never creates one.
Form* findLoaded(const QString& name);
bool isLoaded(const QString& name);
void unloadByName(const QString& name);
// Unloads every window (end of the program, end of a test).
void unloadAll();

// The registry's entry point for typed access; see get<T>().
void adopt(Form* form);

template <class T> T& get() {
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    if (Form* f = findLoaded(name)) return *static_cast<T*>(f);
    T* created = new T();
    adopt(created);
    return *created;
}

template <class T> T* find() {
    return static_cast<T*>(findLoaded(QString::fromLatin1(T::staticMetaObject.className())));
}

template <class T> bool isLoaded() {
    return find<T>() != nullptr;
}

template <class T> void unload() {
    if (T* f = find<T>()) f->Unload();
}

// The frame that holds the windows that live inside the main window.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Test seam: called instead of the nested loop when a window is shown modally.
using ModalRunner = std::function<void(Form&)>;
void setModalRunner(ModalRunner runner);

} // namespace forms
