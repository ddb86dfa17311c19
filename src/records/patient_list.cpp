#include "records/patient_list.h"

#include "records/visit_lists.h"
#include "shared/program_state.h"
#include "stores/case_history.h"

#include <QListWidget>

void FillPatientList(QListWidget* list) {
    for (const CaseEntry& e : SortedByNameItem(DataHandles.CaseDb->allPatients())) {
        auto* item = new QListWidgetItem(NameItem(e), list);
        item->setData(Qt::UserRole, e.caseId);
    }
}

QString CaseIdOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}
