#include "herbs/Herb.h"
#include "herbs/InputDos.h"
#include "shell/windows_registry.h"

void RegisterHerbWindows() {
    RegisterWindow<Herb>();
    RegisterWindow<InputDos>();
}
