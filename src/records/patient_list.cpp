/*
 * Fills a list widget with one sorted item per case and keeps the CaseIDs in a child object of the
 * widget. Both come from one sorted vector, so row n and entry n mean the same case, and CaseIdOf
 * goes from an item to its row to the ID. Rows must not be moved, inserted or removed between
 * fills, or items would give another case's ID.
 */
#include "records/patient_list.h"

#include "records/visit_lists.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "stores/case_history.h"

#include <QListWidget>

namespace {
// The CaseIDs of a filled list's rows, kept with the list.
class PatientListIds : public QObject {
  public:
    static inline const QString Name = QStringLiteral("patientListIds");
    explicit PatientListIds(QListWidget* list) : QObject(list) { setObjectName(Name); }
    // Found by object name and then cast without a check, so no other direct child of the list may
    // carry this name.
    static PatientListIds* of(const QListWidget* list) {
        return list
                   ? static_cast<PatientListIds*>(list->findChild<QObject*>(Name, Qt::FindDirectChildrenOnly))
                   : nullptr;
    }
    std::vector<QString> ids;
};
} // namespace

void FillPatientList(QListWidget* list) {
    // Sorted once and added in one call.
    struct Item {
        QString text, caseId;
    };
    std::vector<Item> items;
    DataHandles.CaseDb->eachPatientName(
        [&](std::string_view caseId, std::string_view firstName, std::string_view lastName) {
            // The views are copied into QStrings here because the items are used after the
            // callback has ended.
            items.push_back(
                {NameItem(firstName, lastName), QString::fromUtf8(caseId.data(), qsizetype(caseId.size()))});
        });
    SortByText(items, [](const Item& i) -> const QString& { return i.text; });
    PatientListIds* kept = PatientListIds::of(list);
    if (!kept) kept = new PatientListIds(list);
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    kept->ids.clear();
    kept->ids.reserve(items.size());
    for (Item& i : items) {
        texts << i.text;
        kept->ids.push_back(std::move(i.caseId));
    }
    list->clear();
    FillSearchedList(list, texts);
}

QString CaseIdOf(const QListWidgetItem* item) {
    if (!item) return {};
    const QListWidget* list = item->listWidget();
    const PatientListIds* kept = PatientListIds::of(list);
    const int row = list ? list->row(item) : -1;
    return kept && row >= 0 && size_t(row) < kept->ids.size() ? kept->ids[size_t(row)] : QString();
}
