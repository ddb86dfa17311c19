#include "admin/Price.h"
#include "admin/doc_data.h"
#include "admin/mana_inv.h"
#include "shell/windows_registry.h"

void RegisterAdminWindows() {
    RegisterWindow<doc_data>();
    RegisterWindow<Price>();
    RegisterWindow<mana_inv>();
}
