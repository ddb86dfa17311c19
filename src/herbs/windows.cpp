#include "herbs/Addherbs.h"
#include "herbs/HerbDate.h"
#include "herbs/inquherb.h"
#include "shell/windows_registry.h"

void RegisterHerbWindows() {
    RegisterWindow<HerbDate>();
    RegisterWindow<Addherbs>();
    RegisterWindow<inquherb>();
}
