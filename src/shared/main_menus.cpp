/*
 * Locks and enables the main window's menus and toolbar through the one installed MainMenus, and
 * opens windows by name. Locking is unconditional, while enabling first asks TreatmentOpen whether
 * a listed window is still loaded, so closing one of several leaves the lock in place.
 * MainMenusState skips that test and puts back the state it saved.
 */
#include "shared/main_menus.h"

#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "shared/program_state.h"
#include "stores/case_history.h"

#include <QStringList>

namespace {
// Not owned here; while it is null, the lock, enable and restore functions do nothing.
MainMenus* g_menus = nullptr;

// The windows of a treatment, and the case inquiry, which locks the menus while it is loaded.
const QStringList& lockHolders() {
    static const QStringList names{"frmPatientsBasic", "record",      "Sec_diag_Form", "Inqu_Form",
                                   "Old_Form",         "F_Pres_form", "Expert",        "basic_form",
                                   "L_Pres_form",      "Comp_Form",   "Herb"};
    return names;
}
} // namespace

void setMainMenus(MainMenus* menus) {
    g_menus = menus;
}

bool TreatmentOpen(const QString& except) {
    // A closing window may still count as loaded, so it passes its own name: with only "Herb"
    // loaded, except "Herb" gives false.
    for (const QString& name : lockHolders())
        if (name != except && forms::isLoaded(name)) return true;
    return false;
}

void LockMainMenus() {
    if (!g_menus) return;
    g_menus->setMenusEnabled(false);
    g_menus->setToolbarEnabled(false);
}

void LockMenus() {
    if (g_menus) g_menus->setMenusEnabled(false);
}

void EnableMainMenus(const QString& closingWindow) {
    if (!g_menus || TreatmentOpen(closingWindow)) return;
    g_menus->setMenusEnabled(true);
    g_menus->setToolbarEnabled(true);
}

void EnableToolbar(const QString& closingWindow) {
    if (!g_menus || TreatmentOpen(closingWindow)) return;
    g_menus->setToolbarEnabled(true);
}

MainMenusState::MainMenusState() {
    if (!g_menus) return;
    m_menus = g_menus->menusEnabled();
    m_toolbar = g_menus->toolbarEnabled();
}

void MainMenusState::restore() const {
    if (!g_menus) return;
    g_menus->setMenusEnabled(m_menus);
    g_menus->setToolbarEnabled(m_toolbar);
}

bool HandOver(Form& from, const QString& name) {
    from.Hide();
    bool shown = false;
    // When the load fails inside reported, shown stays false, so `from` comes back just as it does
    // for an unknown window.
    reported([&] { shown = OpenWindow(name, 0); });
    if (!shown) from.Show(0);
    return shown;
}

void RefreshCaseTableEmpty() {
    AppSettings.CaseTableEmpty = DataHandles.CaseDb->patientsEmpty() ? 1 : 0;
}

QString WindowMissingMessage(const QString& name) {
    return QStringLiteral("The window %1 is not part of this version of the program.").arg(name);
}

bool OpenWindow(const QString& name, int modal) {
    Form* f = forms::getByName(name);
    if (!f) {
        MsgBox(WindowMissingMessage(name), vbExclamation);
        return false;
    }
    f->Show(modal);
    return true;
}
