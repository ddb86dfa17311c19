#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "shell/windows_registry.h"

void RegisterAdminWindows() {
    RegisterWindow<Incomest>();
    RegisterWindow<Sear_Form>();
    RegisterWindow<MarkSearch>();
}
