/*
 * Registers the eight atlas window types with the shell's window registry in a single call; a
 * further window needs both its include and its line here.
 */
#include "atlas/Circ.h"
#include "atlas/Method.h"
#include "atlas/Scalp.h"
#include "atlas/ear.h"
#include "atlas/form1.h"
#include "atlas/grph.h"
#include "atlas/picAcccess.h"
#include "atlas/sspoint.h"
#include "shell/windows_registry.h"

void RegisterAtlasWindows() {
    RegisterWindow<Method>();
    RegisterWindow<grph>();
    RegisterWindow<picAcccess>();
    RegisterWindow<Circ>();
    RegisterWindow<ear>();
    RegisterWindow<Scalp>();
    RegisterWindow<form1>();
    RegisterWindow<sspoint>();
}
