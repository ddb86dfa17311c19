#pragma once
// The main window: the frame of the program. Its Load handler is the start-up; unloading it ends
// the program.
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

class Acup : public QMainWindow {
    Q_OBJECT
  public:
    // The default instance, created at program start.
    static Acup& instance();
    static Acup* existing();
    // Destroys the instance (end of the run, end of a test).
    static void destroyInstance();

    // The start-up, run once with the program folder.
    void MDIForm_Load(const QString& programDir);
    // Ends the program at once.
    [[noreturn]] void MDIForm_Unload();
    // Compares the typed password with the stored one; three tries, then the program ends.
    void check();

    void Np_Click();
    void Ph_Click();
    void Cp_Click();
    void et_Click();
    void ab_Click();

    QMdiArea* mdiArea() const { return m_mdi; }

    QMenu *Op = nullptr, *Hp = nullptr;
    QAction *Cp = nullptr, *Np = nullptr, *Ph = nullptr, *et = nullptr;
    QAction *ab = nullptr, *regexit = nullptr;
    QToolBar* Toolbar1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    Acup();
    void buildMenus();
    void openStores(const QString& programDir);

    QMdiArea* m_mdi = nullptr;
};
