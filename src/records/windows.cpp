/*
 * Hands the seven window classes of the records folder to the window registry, one RegisterWindow
 * call for each type, with the header of each class included here.
 */
#include "records/Inqu_Form.h"
#include "records/Old_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/frmPatientsBasic.h"
#include "records/inqutel.h"
#include "records/last_diag_Form.h"
#include "records/record.h"
#include "shell/windows_registry.h"

void RegisterRecordWindows() {
    RegisterWindow<Old_Form>();
    RegisterWindow<Inqu_Form>();
    RegisterWindow<inqutel>();
    RegisterWindow<last_diag_Form>();
    RegisterWindow<frmPatientsBasic>();
    RegisterWindow<record>();
    RegisterWindow<Sec_diag_Form>();
}
