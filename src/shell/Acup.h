#pragma once
// The main window: the frame of the program with its menus and toolbar. Its Load handler is the
// start-up; unloading it ends the program.
#include "shared/main_menus.h"

#include <QMainWindow>

class QAction;
class QActionGroup;
class QMdiArea;
class QMenu;
class QToolBar;

class Acup : public QMainWindow, public MainMenus {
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

    // Option
    void se_Click();
    void Cp_Click();
    void Np_Click();
    void Ph_Click();
    void ddis_Click();
    void Ah_Click();
    void editprescription_Click();
    void Pdc_Click();
    void Export_Click();
    void Im_Click();
    void et_Click();
    // Treat
    void Diag_Item_Click(int Index);
    // Theories
    void Yy_Click(int Index);
    void bone_Click(int Index);
    void ot_Click();
    void pulsem_Click();
    void iih_Click();
    // Extra
    void Cm_Click(int Index);
    void scalp11_Click();
    // Meridians
    void CYCLE_ITEM_Click(int Index);
    // Points
    void Point_ITEM_Click(int Index);
    void zf_Click(int mode); // zf1 to zf6
    // Record
    void in_Click();
    void Ma_Click();
    void st_Click();
    void Con_Click();
    void clearR_Click();
    // Management
    void inv_Click();
    void stin_Click();
    void doc_Click();
    void padd_Click();
    // Help
    void Co_Click();
    void harlune_Click();
    void ab_Click();
    void regexit_Click();

    void Toolbar1_ButtonClick(const QString& key);

    // The menu item or toolbar button by object name (and index for the menu arrays).
    QAction* item(const QString& name, int index = -1) const;
    QAction* toolButton(const QString& key) const;

    // MainMenus
    void setMenusEnabled(bool enabled) override;
    void setToolbarEnabled(bool enabled) override;
    bool menusEnabled() const override;
    bool toolbarEnabled() const override;

    QMdiArea* mdiArea() const { return m_mdi; }

    QMenu *Op = nullptr, *Tr = nullptr, *Th = nullptr, *Extra = nullptr, *Mer = nullptr, *Po = nullptr,
          *Mr = nullptr, *bd = nullptr, *Hp = nullptr, *zf = nullptr;
    QAction *Np = nullptr, *Ph = nullptr;
    QToolBar* Toolbar1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    Acup();
    void buildMenus();
    void buildToolbar();
    // Opens the stores kept open for the run: the knowledge base and the case history end the
    // program when they cannot be opened; a picture store that cannot be used adds to `notices`.
    void openStores(const QString& programDir, QStringList& notices);
    // The nine commands that only say "No record!" while the case table is empty.
    bool NoRecordGuard(bool enableToolbar, bool enableAll = false);

    QMdiArea* m_mdi = nullptr;
};

// The toolbar's sixteen-pixel pictures, numbered 1 to 10 in the order of the buttons.
QPixmap ToolbarPicture(int number);
