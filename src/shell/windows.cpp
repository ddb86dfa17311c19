/*
 * Registers the shell's four windows by class name; a new shell window needs a line here.
 */
#include "shell/Acutitle.h"
#include "shell/PASS.h"
#include "shell/conf_form.h"
#include "shell/newp_Form.h"
#include "shell/windows_registry.h"

void RegisterShellWindows() {
    RegisterWindow<PASS>();
    RegisterWindow<newp_Form>();
    RegisterWindow<conf_form>();
    RegisterWindow<Acutitle>();
}
