#include "atlas/Method.h"
#include "atlas/grph.h"
#include "atlas/picAcccess.h"
#include "shell/windows_registry.h"

void RegisterAtlasWindows() {
    RegisterWindow<Method>();
    RegisterWindow<grph>();
    RegisterWindow<picAcccess>();
}
