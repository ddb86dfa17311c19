#include "records/patient_list.h"

#include "records/visit_lists.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "stores/case_history.h"

#include <QListWidget>
#include <QSignalBlocker>

void FillPatientList(QListWidget* list) {
    // Sorted once and added in one call; each item then gets its CaseID.
    struct Item {
        QString text, caseId;
    };
    std::vector<Item> items;
    for (const CaseEntry& e : DataHandles.CaseDb->allPatients())
        items.push_back({NameItem(e), e.caseId});
    SortByText(items, [](const Item& i) -> const QString& { return i.text; });
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const Item& i : items)
        texts << i.text;
    const int first = list->count();
    list->addItems(texts);
    // The CaseID is not shown: the view need not hear of it.
    const QSignalBlocker quiet(list->model());
    for (size_t i = 0; i < items.size(); ++i)
        list->item(first + int(i))->setData(Qt::UserRole, items[i].caseId);
}

QString CaseIdOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}
