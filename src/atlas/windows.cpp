#include "atlas/Method.h"
#include "shell/windows_registry.h"

void RegisterAtlasWindows() {
    RegisterWindow<Method>();
}
