#include "shell/windows_registry.h"

#include "platform/forms/form.h"
#include "records/Inqu_Form.h"
#include "records/Old_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/frmPatientsBasic.h"
#include "records/inqutel.h"
#include "records/last_diag_Form.h"
#include "records/record.h"
#include "shell/Acutitle.h"
#include "shell/PASS.h"
#include "shell/conf_form.h"
#include "shell/newp_Form.h"

namespace {
template <class T> void add() {
    forms::registerForm(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); });
}
} // namespace

void RegisterAllWindows() {
    add<PASS>();
    add<newp_Form>();
    add<conf_form>();
    add<Acutitle>();
    add<Old_Form>();
    add<Inqu_Form>();
    add<inqutel>();
    add<last_diag_Form>();
    add<frmPatientsBasic>();
    add<record>();
    add<Sec_diag_Form>();
}
