#include "shell/windows_registry.h"

void RegisterPrescriptionWindows() {
}
