#include "admin/payment_grid.h"

#include "admin/billing.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "records/visit_lists.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/typed_number.h"
#include "stores/case_history.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Typing limits in characters: the note on other treatment methods and the part payment.
constexpr int kOtherMethodLimit = 98;
constexpr int kPartPayLimit = 50;

// A column's limit for typed keys (the key handler's rule, Enter included); 0 where it has none.
int typingLimit(int column) {
    return column == PaymentGrid::OtherMethod ? kOtherMethodLimit
           : column == PaymentGrid::PartPay   ? kPartPayLimit
                                              : 0;
}

// A column's length limit whatever way the text comes; 0 where it has none. A disease name keeps
// to the case history's limit.
int lengthLimit(int column) {
    return column == PaymentGrid::DiseaseName ? kDiseaseNameLimit : typingLimit(column);
}

bool isMoneyColumn(int column) {
    return column == PaymentGrid::TotalFee || column == PaymentGrid::PartPay ||
           column == PaymentGrid::Balance;
}

bool isYesNoColumn(int column) {
    return column == PaymentGrid::InvoiceMark || column == PaymentGrid::FullPaid;
}

bool isEmptyCell(const db::Value& v) {
    return v.isNull() || v.toString().isEmpty();
}

const db::Value kZero = db::Value(0.0);

// An amount typed into a cell: blanks around it aside, a minus allowed.
std::optional<qint64> typedAmount(const QString& text) {
    return ParseTypedMoney(text.trimmed(), Sign::Allowed);
}
} // namespace

const QStringList& PaymentGridCaptions() {
    static const QStringList c{"DiagData",    "Diagnose", "TreatMethod", "TotalFee",
                               "InvoiceMark", "FullPaid", "PartPaid",    "Balance"};
    return c;
}

PaymentGrid::PaymentGrid(QObject* parent) : QAbstractTableModel(parent) {}

PaymentGrid::~PaymentGrid() = default;

void PaymentGrid::open(const QString& appDir) {
    m_db = std::make_unique<PracticeDb>(appDir);
}

void PaymentGrid::close() {
    beginResetModel();
    m_rows.clear();
    m_db.reset();
    endResetModel();
}

PracticeDb& PaymentGrid::db() {
    if (!m_db) throw AppError(3420, kErrorSource, QStringLiteral("Object invalid or no longer set."));
    return *m_db;
}

void PaymentGrid::reload() {
    auto rows = db().invoiceGridRows();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PaymentGrid::fill(const std::vector<InvoiceGridRow>& rows) {
    db().fillInvoiceGrid(rows);
    reload();
}

void PaymentGrid::clear() {
    db().clearInvoiceGrid();
    reload();
}

const db::Value& PaymentGrid::cell(int row, int column) const {
    return m_rows.at(size_t(row)).cells.at(size_t(column));
}

QString PaymentGrid::cellText(int row, int column) const {
    const db::Value& v = cell(row, column);
    if (v.isNull()) return {};
    if (column == DiagData) return StoredDateText(v.toString());
    if (isMoneyColumn(column)) return MoneyText(CentsOf(v));
    if (isYesNoColumn(column)) {
        switch (ReadYesNo(v)) {
        case YesNo::Yes:
            return QStringLiteral("Yes");
        case YesNo::No:
            return QStringLiteral("No");
        case YesNo::Neither:
            break;
        }
    }
    return v.toString();
}

void PaymentGrid::write(int row, const std::vector<std::pair<int, db::Value>>& cells) {
    InvoiceGridRow& r = m_rows.at(size_t(row));
    db().setInvoiceGridCells(r.rowid, cells);
    for (const auto& [column, value] : cells) {
        r.cells.at(size_t(column)) = value;
        emit dataChanged(index(row, column), index(row, column));
    }
}

bool PaymentGrid::DblClick(int row, int column) {
    if (row < 0 || row >= int(m_rows.size())) return false;
    const YesNo state = ReadYesNo(cell(row, column));
    if (state == YesNo::Neither) return false;
    const bool yes = state == YesNo::Yes;
    if (column == FullPaid)
        // Either way the part payment and the balance start again from nothing.
        write(row, {{FullPaid, YesNoValue(!yes)}, {PartPay, kZero}, {Balance, kZero}});
    else if (column == InvoiceMark)
        write(row, {{InvoiceMark, YesNoValue(!yes)}});
    else
        return false;
    PaymentsChanged = 1;
    return true;
}

bool PaymentGrid::BeforeColUpdate(int row, int column, const QString& text) {
    // The yes/no cells are not typed into; double-click changes them.
    if (isYesNoColumn(column)) return false;
    if (column == DiseaseName) {
        // A visit names its disease, in no more characters than the case history keeps.
        const QString name = TrimmedName(text);
        if (name.isEmpty()) {
            MsgBox(kInvalidInput, vbInformation);
            return false;
        }
        if (name.size() > kDiseaseNameLimit) {
            MsgBox(TooLongMessage(kDiseaseNameLimit), vbInformation);
            return false;
        }
    }
    if (column == PartPay) {
        const db::Value& fullPaid = cell(row, FullPaid);
        if (!isEmptyCell(fullPaid) && ReadYesNo(fullPaid) != YesNo::No) {
            // A fully paid visit has no part payment.
            write(row, {{PartPay, kZero}});
            return false;
        }
        const auto amount = typedAmount(text);
        if (!amount) {
            MsgBox(kInvalidInput + NumberFormHint(), vbInformation);
            write(row, {{PartPay, kZero}});
            return false;
        }
        if (CentsOf(cell(row, TotalFee)) < *amount) {
            write(row, {{PartPay, kZero}});
            MsgBox(kInvalidInput, vbInformation);
            return false;
        }
        PaymentsChanged = 1;
        return true;
    }
    // A fee or balance is a number; a blanked cell is no number either, so an amount is never
    // stored empty.
    if (isMoneyColumn(column) && !typedAmount(text)) {
        MsgBox(kInvalidInput + NumberFormHint(), vbInformation);
        return false;
    }
    PaymentsChanged = 1;
    return true;
}

void PaymentGrid::AfterColUpdate(int row, int column) {
    if (column != PartPay) return;
    const qint64 partPay = CentsOf(cell(row, PartPay));
    write(row, {{PartPay, Amount(partPay)}, {Balance, Amount(CentsOf(cell(row, TotalFee)) - partPay)}});
}

void PaymentGrid::KeyPress(int column, int length, int& KeyAscii) const {
    if (KeyAscii == 8) return;
    const int limit = typingLimit(column);
    if (limit == 0 || length < limit) return;
    MsgBox(TooLongMessage(limit), vbInformation);
    KeyAscii = 0;
}

bool PaymentGrid::storeTyped(int row, int column, const QString& text) {
    if (row < 0 || row >= int(m_rows.size())) return false;
    if (!BeforeColUpdate(row, column, text)) return false;
    // A disease name is kept without the blanks around it.
    db::Value value(column == DiseaseName ? TrimmedName(text) : text);
    if (isMoneyColumn(column)) {
        const auto amount = typedAmount(text);
        value = amount ? db::Value(Amount(*amount)) : db::Value();
    }
    write(row, {{column, value}});
    AfterColUpdate(row, column);
    return true;
}

int PaymentGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PaymentGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant PaymentGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && isMoneyColumn(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PaymentGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return PaymentGridCaptions().value(section);
    return {};
}

Qt::ItemFlags PaymentGrid::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && !isYesNoColumn(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool PaymentGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A message shown while a cell is stored takes the focus from its editor, which then tries to
    // store the same text again.
    if (role != Qt::EditRole || !index.isValid() || m_storing) return false;
    if (value.toString() == cellText(index.row(), index.column())) return false;
    m_storing = true;
    bool stored = false;
    guarded([&] { stored = storeTyped(index.row(), index.column(), value.toString()); });
    m_storing = false;
    return stored;
}

QLineEdit* PaymentGridDelegate::editor() const {
    return m_editor;
}

QWidget* PaymentGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    // Typed, pasted or dropped text keeps to the column's limit; an input beyond it is refused
    // whole, with the limit's message.
    if (const int limit = lengthLimit(index.column())) LimitLength(box, limit);
    m_editor = box;
    onKeyPress(box, [this](int& KeyAscii) {
        if (keyPress) keyPress(KeyAscii);
    });
    return box;
}

bool PaymentGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int KeyAscii = 13;
            guarded([&] { keyPress(KeyAscii); });
            if (KeyAscii == 0) return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
