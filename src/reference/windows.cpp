/*
 * Registers the five reference windows by type in one call; a further window of this group needs
 * its own line here.
 */
#include "reference/Extra_Form.h"
#include "reference/Pulsenew.h"
#include "reference/frmtheo.h"
#include "reference/theory.h"
#include "reference/tongueNew.h"
#include "shell/windows_registry.h"

void RegisterReferenceWindows() {
    RegisterWindow<tongueNew>();
    RegisterWindow<Pulsenew>();
    RegisterWindow<theory>();
    RegisterWindow<frmtheo>();
    RegisterWindow<Extra_Form>();
}
