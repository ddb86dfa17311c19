/*
 * Registers the administration windows with the shell's window registry, one call for each window
 * class.
 */
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Price.h"
#include "admin/Sear_Form.h"
#include "admin/doc_data.h"
#include "admin/mana_inv.h"
#include "shell/windows_registry.h"

void RegisterAdminWindows() {
    RegisterWindow<doc_data>();
    RegisterWindow<Price>();
    RegisterWindow<mana_inv>();
    RegisterWindow<Incomest>();
    RegisterWindow<Sear_Form>();
    RegisterWindow<MarkSearch>();
}
