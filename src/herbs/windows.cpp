/*
 * Registers the five herb windows with the window registry in one call.
 */
#include "herbs/Addherbs.h"
#include "herbs/Herb.h"
#include "herbs/HerbDate.h"
#include "herbs/InputDos.h"
#include "herbs/inquherb.h"
#include "shell/windows_registry.h"

void RegisterHerbWindows() {
    RegisterWindow<Herb>();
    RegisterWindow<InputDos>();
    RegisterWindow<HerbDate>();
    RegisterWindow<Addherbs>();
    RegisterWindow<inquherb>();
}
