#include "prescription/Addpoint.h"
#include "prescription/F_Pres_form.h"
#include "shell/windows_registry.h"

void RegisterPrescriptionWindows() {
    RegisterWindow<F_Pres_form>();
    RegisterWindow<Addpoint>();
}
