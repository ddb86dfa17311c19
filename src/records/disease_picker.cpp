/*
 * Lets the user choose a disease by tree, list or typed code and keeps the widgets, CurrentCase
 * and CurrentPrescription in step. A click in the tree is turned into a click on the matching list
 * item, so both share List1_Click; the code box has its own path, with a lookup on key release and
 * the final choice on Enter. These paths set CurDiseaseNo first, because LoadDiseasePrescription
 * and FillSimilarDiseases read it from there. FillDiseasePicker must have run before a tree or
 * list choice can find anything. The free functions at the top hold the parsing and lookups that
 * need no widget.
 */
#include "records/disease_picker.h"

#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "shared/knowledge_names.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "stores/knowledge_base.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <cmath>
#include <limits>

// Pads so that the name, the blanks and the digits together take `width` characters, with the
// brackets on top. "Cold" with number 12 and width 10 gets 10 - 4 - 2 = 4 blanks, then "(12)". A
// name too long for the width gets no blanks and pushes the number to the right instead of being
// cut.
QString DiseaseListItem(const QString& name, qint16 number, int width) {
    const QString digits = QString::number(number);
    const qsizetype blanks = width - name.size() - digits.size();
    return name + QString(blanks > 0 ? blanks : 0, QLatin1Char(' ')) + QLatin1Char('(') + digits +
           QLatin1Char(')');
}

// Tells text that is no number from a number that cannot be a code. "12" and "12.0" give Number
// 12; "1.5" and "40000" give NoSuchCode; "abc", "nan" and a text of blanks give NotNumeric.
DiseaseCode ParseDiseaseCode(const QString& text) {
    if (text.isEmpty()) return {};
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return {DiseaseCode::NotNumeric, 0};
    // The range is tested before the cast below, since converting a double that does not fit into
    // qint16 is undefined.
    if (value != std::floor(value) || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max())
        return {DiseaseCode::NoSuchCode, 0};
    return {DiseaseCode::Number, qint16(value)};
}

// Empty parts are kept and count towards the limit: "3,,7" gives three codes, the middle one
// empty, and an empty text gives one empty code.
QStringList SplitSimilarCodes(const QString& codes) {
    return codes.split(QLatin1Char(',')).mid(0, kMaxSimilarDiseases);
}

// A disease without a row gives two empty lists, just as a row with empty fields does, so callers
// need no separate check.
DiseasePointLists DiseasePrescriptionLists(KnowledgeBase& kb, qint16 diseaseNo) {
    const auto row = kb.diseasePoints(diseaseNo);
    if (!row) return {};
    return {row->bodyPoints.toString(), row->earPoints.toString()};
}

// `codeCount` tells apart two kinds of empty result: -1 when the disease has no codes entry,
// otherwise the number of codes after the limit. Codes without a text are counted but not
// returned, so three codes of which one is unknown give a count of 3 and two texts.
QStringList SimilarDiseaseTexts(KnowledgeBase& kb, qint16 diseaseNo, int* codeCount) {
    if (codeCount) *codeCount = -1;
    const auto codes = kb.similarDiseaseCodes(diseaseNo);
    if (!codes) return {};
    const QStringList split = SplitSimilarCodes(*codes);
    if (codeCount) *codeCount = int(split.size());
    QStringList texts;
    for (const QString& code : split)
        if (const auto text = kb.similarDiseaseText(code)) texts << *text;
    return texts;
}

namespace {
// A press of the mouse selects an item before the click completes; the click then chooses.
bool mouseHeld() {
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}
} // namespace

// `window` is the QObject parent and so deletes the picker. Outline2 and List1 are placed relative
// to Frame1, Text2 and List2 relative to the window, which sets the positions itself. `okButton`
// may be empty.
DiseasePicker::DiseasePicker(QWidget* window, int width, QLineEdit* diseaseBox,
                             std::function<void()> okButton)
    : QObject(window), m_width(width), m_diseaseBox(diseaseBox), m_ok(std::move(okButton)) {
    Frame1 = new QGroupBox(QStringLiteral("Click disease for making diagnosis"), window);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Outline2 = new FoldedSearchView<QTreeWidget>(Frame1);
    Outline2->setObjectName(QStringLiteral("Outline2"));
    Outline2->setHeaderHidden(true);
    Outline2->setColumnCount(1);
    // Long disease names scroll sideways rather than being cut.
    Outline2->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Outline2->header()->setStretchLastSection(false);
    List1 = new FoldedSearchView<QListWidget>(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    // The items are padded with blanks into columns.
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text2 = new QLineEdit(window);
    Text2->setObjectName(QStringLiteral("Text2"));
    List2 = new FoldedSearchView<QListWidget>(window);
    List2->setObjectName(QStringLiteral("List2"));
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(Outline2), static_cast<QAbstractItemView*>(List1),
          static_cast<QAbstractItemView*>(List2)})
        ShowWholeTextTips(view);

    // A selection by the keyboard chooses; the list only taking the focus does not.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Without the mouse test one click would choose twice: here on the press, and through
        // itemClicked on the release.
        if (row >= 0 && !mouseHeld() && List1->item(row)->isSelected()) guarded([this] { List1_Click(); });
    });
    connect(List1, &QListWidget::itemClicked, this, guard([this] { List1_Click(); }));
    connect(Outline2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { guarded([&] { Outline2_NodeClick(node); }); });
    connect(Outline2, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // The node is null when the tree loses its current item, for instance on being cleared.
        if (node && !mouseHeld() && node->isSelected()) guarded([&] { Outline2_NodeClick(node); });
    });
    onKeyPress(Text2, [this](int& k) { Text2_KeyPress(k); });
    Text2->installEventFilter(this);
}

// Auto-repeat releases are skipped, so a key held down causes a single lookup when it is let go.
// The event is passed on and still reaches the box.
bool DiseasePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2 && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        guarded([this] { Text2_KeyUp(); });
    return QObject::eventFilter(watched, event);
}

void DiseasePicker::FillDiseasePicker() {
    // Clearing and filling can move the current item; with the signals blocked, no disease is
    // chosen by it.
    const QSignalBlocker quietTree(Outline2), quietList(List1);
    Outline2->clear();
    List1->clear();
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const auto diseases = kb.diseases();
    for (const auto& system : kb.diseaseSystems(TreeSystems)) {
        // Overwritten on each pass, so after the fill it holds the name of the last system.
        WindowSelectors.DiseaseSystemName = system.name;
        auto* root = new QTreeWidgetItem(Outline2, {system.name});
        // Marks the node as a heading, which Outline2_NodeClick ignores.
        root->setData(0, TagRole, SystemTag);
        for (const auto& d : diseases) {
            // A disease whose system is not among those listed gets no tree node, but it still
            // appears in List1.
            if (d.system != system.number) continue;
            auto* child = new QTreeWidgetItem(root, {d.name});
            child->setData(0, NumberRole, int(d.number));
        }
    }
    // The list keeps its items in alphabetical order of their texts: sorted once, added in one call.
    struct Item {
        QString text, name;
        qint16 number;
    };
    std::vector<Item> items;
    items.reserve(diseases.size());
    for (const auto& d : diseases)
        items.push_back({DiseaseListItem(d.name, d.number, m_width), d.name, d.number});
    SortByText(items, [](const Item& i) { return i.text; });
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const Item& i : items)
        texts << i.text;
    List1->addItems(texts);
    // Row n of the list is items[n], because the texts were added in the sorted order; the list
    // must not sort itself, or the numbers would land on the wrong rows.
    for (int row = 0; row < int(items.size()); ++row) {
        QListWidgetItem* item = List1->item(row);
        item->setData(NumberRole, int(items[size_t(row)].number));
        item->setData(NameRole, items[size_t(row)].name);
    }
}

// If the number is no longer in the knowledge base, the similar diseases are cleared but the
// disease held before stays.
void DiseasePicker::List1_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    List2->clear();
    // The item's number names the disease; its text is only for the eye.
    const auto d = DataHandles.KnowledgeDb->diseaseByNumber(qint16(item->data(NumberRole).toInt()));
    if (!d) return;
    CurrentCase.CurDiseaseNo = d->number;
    CurrentCase.CurDiseaseName = d->name;
    m_diseaseBox->setText(d->name);
    Text2->setText(QString::number(d->number));
    LoadDiseasePrescription();
    FillSimilarDiseases();
}

void DiseasePicker::Outline2_NodeClick(QTreeWidgetItem* node) {
    if (!node || node->data(0, TagRole).toString() == SystemTag) return;
    // The list item of the disease whose name equals the node's text.
    const QString name = node->text(0);
    for (int i = 0; i < List1->count(); ++i) {
        // Names are compared exactly and the search stops at the first match, so of two diseases
        // with the same name the one higher in the list is chosen.
        if (List1->item(i)->data(NameRole).toString() != name) continue;
        {
            // Keeps currentRowChanged from choosing the disease as well; the call below does it
            // once.
            const QSignalBlocker quiet(List1);
            List1->setCurrentRow(i);
        }
        List1->scrollToItem(List1->item(i));
        List1_Click();
        return;
    }
}

void DiseasePicker::LoadDiseasePrescription() {
    const DiseasePointLists lists =
        DiseasePrescriptionLists(*DataHandles.KnowledgeDb, CurrentCase.CurDiseaseNo);
    CurrentPrescription.CurBodyPoints = lists.bodyPoints;
    CurrentPrescription.CurEarPoints = lists.earPoints;
    CurrentPrescription.DiseaseEarPoints = CurrentPrescription.CurEarPoints;
}

// Appends to List2, so callers clear it first. ListItemCount takes the number of codes, which can
// exceed the rows shown, and keeps its old value when the disease has no codes entry.
void DiseasePicker::FillSimilarDiseases() {
    int codes = -1;
    const QStringList texts = SimilarDiseaseTexts(*DataHandles.KnowledgeDb, CurrentCase.CurDiseaseNo, &codes);
    if (codes < 0) return;
    ExpertState.ListItemCount = qint16(codes);
    List2->addItems(texts);
}

// Makes the same changes as a click in the list, but starts from a name. An unknown name returns
// false before anything is changed, and the message is left to the caller.
bool DiseasePicker::chooseByName(const QString& name) {
    const auto d = DiseaseNamed(*DataHandles.KnowledgeDb, name);
    if (!d) return false;
    List2->clear();
    CurrentCase.CurDiseaseNo = d->number;
    CurrentCase.CurDiseaseName = d->name;
    m_diseaseBox->setText(d->name);
    Text2->setText(QString::number(d->number));
    LoadDiseasePrescription();
    FillSimilarDiseases();
    return true;
}

void DiseasePicker::wrongCode() {
    MsgBox(kWrongCode, vbInformation);
    // An empty box parses as Empty, so a key release arriving after this does nothing.
    Text2->clear();
    m_diseaseBox->clear();
    List2->clear();
}

// Acts on Enter (13) alone. A text that is no number leaves the point lists in place, while a
// number without a disease empties them.
void DiseasePicker::Text2_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    const DiseaseCode code = ParseDiseaseCode(Text2->text());
    if (code.kind == DiseaseCode::Empty) return;
    if (code.kind == DiseaseCode::NotNumeric) {
        wrongCode();
        return;
    }
    std::optional<DiseaseRow> d;
    if (code.kind == DiseaseCode::Number) {
        CurrentCase.CurDiseaseNo = code.number;
        d = DataHandles.KnowledgeDb->diseaseByNumber(code.number);
    }
    if (!d) {
        wrongCode();
        CurrentPrescription.CurEarPoints.clear();
        CurrentPrescription.CurBodyPoints.clear();
        return;
    }
    CurrentCase.CurDiseaseName = d->name;
    List2->clear();
    m_diseaseBox->setText(d->name);
    LoadDiseasePrescription();
    FillSimilarDiseases();
    // Comes last, because the window's OK reads the disease box filled above.
    if (m_ok) m_ok();
}

// Follows the typing: for 12 it looks up 1 and then 12, showing the name and the similar diseases.
// The point lists are left to Enter or to the window's OK.
void DiseasePicker::Text2_KeyUp() {
    const DiseaseCode code = ParseDiseaseCode(Text2->text());
    if (code.kind == DiseaseCode::Empty) return;
    std::optional<DiseaseRow> d;
    if (code.kind == DiseaseCode::Number) {
        CurrentCase.CurDiseaseNo = code.number;
        d = DataHandles.KnowledgeDb->diseaseByNumber(code.number);
    }
    if (!d) {
        wrongCode();
        return;
    }
    CurrentCase.CurDiseaseName = d->name;
    List2->clear();
    m_diseaseBox->setText(d->name);
    FillSimilarDiseases();
}
