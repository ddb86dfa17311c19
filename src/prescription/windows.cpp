/*
 * Registers the prescription windows by type in one call, so a window added to this group needs
 * its own line in the function below.
 */
#include "prescription/Addpoint.h"
#include "prescription/Expert.h"
#include "prescription/F_Pres_form.h"
#include "prescription/L_Pres_form.h"
#include "prescription/PrescriptionPic.h"
#include "prescription/basic_form.h"
#include "shell/windows_registry.h"

void RegisterPrescriptionWindows() {
    RegisterWindow<F_Pres_form>();
    RegisterWindow<Addpoint>();
    RegisterWindow<Expert>();
    RegisterWindow<basic_form>();
    RegisterWindow<L_Pres_form>();
    RegisterWindow<PrescriptionPic>();
}
