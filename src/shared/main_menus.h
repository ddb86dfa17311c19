#pragma once
// What other windows do to the main window: lock its menus while a treatment is open, enable
// them again when the treatment ends, refresh the empty-case-table flag, open windows by name.
#include <QString>

class Form;

// The main window installs itself; without one (in some tests) these do nothing.
class MainMenus {
  public:
    virtual ~MainMenus() = default;
    virtual void setMenusEnabled(bool enabled) = 0; // Option, Treat, Record, Management
    virtual void setToolbarEnabled(bool enabled) = 0;
    virtual bool menusEnabled() const = 0;
    virtual bool toolbarEnabled() const = 0;
};
void setMainMenus(MainMenus* menus);

// Disables the four menus and the toolbar together before a treatment's first window shows.
void LockMainMenus();
// Disables the four menus alone; the toolbar keeps its state (the mark statistics while open).
void LockMenus();
// Enables the four menus and the toolbar, unless a window that holds the lock (a treatment window
// or the case inquiry) other than `closingWindow` is still loaded.
void EnableMainMenus(const QString& closingWindow = {});
// Enables the toolbar alone, under the same rule.
void EnableToolbar(const QString& closingWindow = {});
// True while a window that holds the lock is loaded.
bool TreatmentOpen(const QString& except = {});

// The four menus and the toolbar as they were when it was made. A command whose window fails to
// load puts them back, so that a failure never leaves them locked with no window open.
class MainMenusState {
  public:
    MainMenusState();
    void restore() const;

  private:
    bool m_menus = true, m_toolbar = true;
};

// Hands a treatment on: `from` hides and the window `name` shows (modeless). When that window is
// not part of the program, or its load fails (the failure gets the error report), `from` shows
// again and the result is false.
bool HandOver(Form& from, const QString& name);

// CaseTableEmpty from the Patients table: 1 when it has no row, else 0.
void RefreshCaseTableEmpty();

// Shows a window reached by name, modal (1) or modeless (0); a window that is not part of the
// program says so and returns false.
bool OpenWindow(const QString& name, int modal);
QString WindowMissingMessage(const QString& name);
