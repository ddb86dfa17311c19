#pragma once
// The payment grid of the invoice window: the rows of the working table ManaInvo (one visit each,
// the case's latest first), with the rules that decide what an edit does. The yes/no columns
// change only by double-click; typed cells pass the before-store check, are stored in ManaInvo at
// once, and a stored part payment sets the balance. An amount is always a number, and a disease
// name is never blank nor longer than the case history keeps.
#include "stores/practice_db.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

class PaymentGrid : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { DiagData, DiseaseName, OtherMethod, TotalFee, InvoiceMark, FullPaid, PartPay, Balance };

    explicit PaymentGrid(QObject* parent = nullptr);
    ~PaymentGrid() override;

    // Data1: manainv.MDB of the program folder, open while the window is loaded.
    void open(const QString& appDir);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    PracticeDb& db();

    // Reads ManaInvo again.
    void reload();
    // Replaces the rows of ManaInvo.
    void fill(const std::vector<InvoiceGridRow>& rows);
    // Empties ManaInvo.
    void clear();
    const std::vector<InvoiceGridRow>& rows() const { return m_rows; }
    const db::Value& cell(int row, int column) const;
    // A cell as the grid shows it.
    QString cellText(int row, int column) const;

    // Double-click: toggles the yes/no cell of a row; true when it wrote.
    bool DblClick(int row, int column);
    // The check before typed text is stored; false cancels the edit (after its message, where the
    // rule has one).
    bool BeforeColUpdate(int row, int column, const QString& text);
    // After a part payment was stored: the balance becomes fee less part payment.
    void AfterColUpdate(int row, int column);
    // Typing into a cell whose text has `length` characters; the key is dropped (0) at the limit.
    void KeyPress(int column, int length, int& KeyAscii) const;
    // The grid's edit path: the check, the store, then the after-store rule. False when cancelled.
    bool storeTyped(int row, int column, const QString& text);
    // Writes cells of one row into ManaInvo (one update) and shows them.
    void write(int row, const std::vector<std::pair<int, db::Value>>& cells);

    // 1 while the grid holds edits not yet written back to the case history.
    int PaymentsChanged = 0;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    std::unique_ptr<PracticeDb> m_db;
    std::vector<InvoiceGridRow> m_rows;
    bool m_storing = false;
};

// The grid's captions, in column order.
const QStringList& PaymentGridCaptions();
inline const QString kInvalidInput = QStringLiteral("Invild input!");

// The editor of a typed cell: a line box whose keys go to the window's key handler first.
class PaymentGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(int& KeyAscii)> keyPress;
    // The box being typed into, or nullptr.
    QLineEdit* editor() const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  protected:
    // Enter reaches the key handler before it stores the cell.
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    mutable QPointer<QLineEdit> m_editor;
};
