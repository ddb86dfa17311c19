/*
 * Lets the user find a herb by name or by a keyword of its function and shows its two names,
 * function and dosage range. Text1 drives a type-ahead over List1, and Command2_Click looks up the
 * current row and fills the value labels. On the second tab Combo1 fills List2, and a click there
 * puts the name into Text1 and switches tabs, which makes SSTab1_Click find and show the herb. The
 * caption of Command3 is the only record of the language the lists are in, so list and caption
 * must change together.
 */
#include "herbs/inquherb.h"

#include "controls/chameleonButton.h"
#include "herbs/herb_data.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/paths.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
// A label that shows a value of the herb: sunken, wrapped, its text selectable for copying.
QLabel* newValueLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    QLabel* l = NewLabel(parent, QString(), geometry, name);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString errorText(const QString& head, long number, const QString& middle, const QString& source,
                  const QString& description) {
    return head + NumberText(number) + middle + source + QLatin1Char('\r') + description;
}

// Runs one of the window's two trapped actions: a failure ends it with its own report (OK only).
template <class F> void trapped(F&& f, QString (*report)(long, const QString&, const QString&)) {
    // The report function is captured by value and builds the text from the error's number, source
    // and description; OK is the only answer offered.
    reported(std::forward<F>(f),
             [report](const AppError& e) { MsgBox(report(e.number(), e.source(), e.description()), vbOKOnly); });
}
} // namespace

QString ShowHerbErrorText(long number, const QString& source, const QString& description) {
    return errorText(QStringLiteral("Fehler # "), number, QStringLiteral(" wurde ausgelöst durch "), source,
                     description);
}

QString TypeAheadErrorText(long number, const QString& source, const QString& description) {
    return errorText(QStringLiteral("eroor # "), number, QStringLiteral(" by "), source, description);
}

inquherb::inquherb() : Form(QStringLiteral("inquherb")) {
    setCaption(QStringLiteral("Inquire Info of Herbs"));
    setClientSizeTwips(8760, 6240);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(120, 120, 8520, 5400));
    auto* herbTab = new QWidget(SSTab1);
    auto* functionTab = new QWidget(SSTab1);
    SSTab1->addTab(herbTab, QStringLiteral("Select Herb"));
    SSTab1->addTab(functionTab, QStringLiteral("Functions"));

    Text1 = new QLineEdit(herbTab);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(240, 240, 3840, 315));
    List1 = new QListWidget(herbTab);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(240, 600, 3840, 3600));
    // This first caption offers Pin Yin and so declares the list to be Latin, until fillNames sets
    // both.
    Command3 = NewButton(herbTab, QStringLiteral("Command3"), PinYinCaption, 240, 4320, 1455, 375);
    // The page is the tab control less its frame and tab row: about 8430 by 4920 twips.
    constexpr int kLeft = 4320, kWidth = 3840;
    Label10 = NewLabel(herbTab, QStringLiteral("Latin"), twipsRect(kLeft, 240, kWidth, 285), QStringLiteral("Label10"));
    Label11 = newValueLabel(herbTab, QStringLiteral("Label11"), twipsRect(kLeft, 525, kWidth, 555));
    Label12 = NewLabel(herbTab, QStringLiteral("Chinese Pin Yin"), twipsRect(kLeft, 1200, kWidth, 285),
                       QStringLiteral("Label12"));
    Label2 = newValueLabel(herbTab, QStringLiteral("Label2"), twipsRect(kLeft, 1485, kWidth, 315));
    Label1 = NewLabel(herbTab, QStringLiteral("Function"), twipsRect(kLeft, 1920, kWidth, 285),
                      QStringLiteral("Label1"));
    Label3 = newValueLabel(herbTab, QStringLiteral("Label3"), twipsRect(kLeft, 2205, kWidth, 1275));
    Label5 = NewLabel(herbTab, QStringLiteral("Rang of Dosage"), twipsRect(kLeft, 3600, kWidth, 285),
                      QStringLiteral("Label5"));
    Label4 = newValueLabel(herbTab, QStringLiteral("Label4"), twipsRect(kLeft, 3885, kWidth, 315));
    Command1 = NewButton(herbTab, QStringLiteral("Command1"), QStringLiteral("&Exit"), 6705, 4320, 1455, 375);

    Label6 = NewLabel(functionTab, QStringLiteral("Select Function"), twipsRect(240, 300, 1800, 285),
                      QStringLiteral("Label6"));
    Combo1 = new QComboBox(functionTab);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(2040, 240, 6120, 315));
    Combo1->setMaxVisibleItems(20);
    FoldedTypeAhead(Combo1);
    Label6->setBuddy(Combo1);
    List2 = new FoldedSearchView<QListWidget>(functionTab);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(twipsRect(240, 720, 7920, 3480));
    chameleonButton1 = NewButton(functionTab, QStringLiteral("chameleonButton1"), QStringLiteral("&Abbrechen"),
                                 6705, 4320, 1455, 375);

    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("&Auslage"), 240, 5640, 1455, 375);

    setTabOrder(Text1, List1);
    setTabOrder(List1, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Combo1, List2);
    setTabOrder(List2, chameleonButton1);

    // The handlers are connected only after all widgets exist. Adding the first page already
    // changes the current tab, and SSTab1_Click would then use List1 and Text1 before they are
    // set.
    connect(Text1, &QLineEdit::textChanged, this, guard([this] { Text1_Change(); }));
    onKeyPress(Text1, [this](int& k) { Text1_KeyPress(k); });
    connect(List1, &QListWidget::itemDoubleClicked, this, guard([this] { List1_DblClick(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(SSTab1, &QTabWidget::currentChanged, this, guard([this] { SSTab1_Click(); }));
    connect(Combo1, &QComboBox::currentIndexChanged, this, guard([this] { Combo1_Click(); }));
    // A click, or Enter on the current herb.
    connect(List2, &QListWidget::itemClicked, this, guard([this] { List2_Click(); }));
    // Where one click also activates an item, List2_Click runs twice; the second run sets the same
    // text and tab again and changes nothing.
    connect(List2, &QListWidget::itemActivated, this, guard([this] { List2_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(chameleonButton1, &chameleonButton::Click, this, guard([this] { chameleonButton1_Click(); }));
}

void inquherb::Form_Load() {
    CenterForm(*this);
    fillNames(PinYinHerbNames());
    Text1->setFocus();
}

// The button offers the other language, so "&Pin Yin" on it means that the list is Latin.
bool inquherb::listShowsPinYin() const {
    return Command3->Caption() != PinYinCaption;
}

void inquherb::fillNames(bool pinYin) {
    const auto herbs = DataHandles.KnowledgeDb->herbs();
    // With an empty herb table neither list nor caption is touched, so the two still agree.
    if (herbs.empty()) return;
    FillSearchedList(List1, HerbNames(herbs, pinYin));
    Command3->setCaption(pinYin ? LatinCaption : PinYinCaption);
}

// Runs for text set by code as well as for typing, so List1_DblClick and List2_Click also pass
// through the search.
void inquherb::Text1_Change() {
    trapped([this] { TypeAheadSearch(List1, Text1->text()); }, &TypeAheadErrorText);
}

void inquherb::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    // Zeroing the key uses up Enter, whether or not a herb is shown.
    KeyAscii = 0;
    const QString text = Text1->text();
    const QListWidgetItem* selected = List1->currentItem();
    // The type-ahead can stop at a herb after a few letters; Enter shows it only when the whole
    // name stands in the box, in any letter case.
    if (!text.isEmpty() && selected && SameName(selected->text(), text)) Command2_Click();
}

void inquherb::List1_DblClick() {
    // Setting a different text runs the type-ahead over List1 at once, so Command2_Click reads the
    // current row as that search left it.
    if (const QListWidgetItem* selected = List1->currentItem()) Text1->setText(selected->text());
    Command2_Click();
}

void inquherb::clearShown() {
    for (QLabel* l : {Label11, Label2, Label3, Label4})
        l->clear();
}

void inquherb::Command2_Click() {
    const QListWidgetItem* selected = List1->currentItem();
    // Without a current row the values already shown stay as they are.
    if (List1->count() == 0 || !selected) return;
    trapped(
        [&] {
            // Cleared before the lookup, so that a herb not found, or a failure, leaves empty
            // fields and not the values of the herb shown before.
            clearShown();
            // The selected text is a name in the list's language, so the lookup has to be told
            // which one that is.
            const auto herb = HerbNamed(*DataHandles.KnowledgeDb, selected->text(), listShowsPinYin());
            if (!herb) return;
            Label11->setText(herb->latin);
            Label2->setText(herb->pinYin);
            Label3->setText(herb->function);
            Label4->setText(herb->range);
        },
        &ShowHerbErrorText);
}

void inquherb::Command3_Click() {
    // Read before anything changes, because the caption tells which language comes next.
    const bool toPinYin = Command3->Caption() == PinYinCaption;
    clearShown();
    {
        // Without the blockers, clearing the two boxes would run the type-ahead and Combo1_Click
        // in the middle of the switch.
        const QSignalBlocker quietText(Text1), quietCombo(Combo1);
        Text1->clear();
        // The empty box makes the next visit to the second tab read the keyword file again, since
        // SSTab1_Click tests its count.
        Combo1->clear();
    }
    List1->clear();
    // These names are in the old language, and SSTab1_Click could not match them against the new
    // List1.
    List2->clear();
    FillSearchedList(List1, HerbNames(DataHandles.KnowledgeDb->herbs(), toPinYin));
    Command3->setCaption(toPinYin ? LatinCaption : PinYinCaption);
}

void inquherb::SSTab1_Click() {
    if (SSTab1->currentIndex() == 0) {
        if (List1->count() == 0) {
            fillNames(PinYinHerbNames());
            return;
        }
        for (int i = 0; i < List1->count(); ++i) {
            // An exact comparison is enough for a name coming from List2: both lists are written
            // in the language that listShowsPinYin reports. The first match is shown; without one,
            // the current row and the values stay.
            if (List1->item(i)->text() == Text1->text()) {
                List1->setCurrentRow(i);
                Command2_Click();
                Text1->setFocus();
                break;
            }
        }
        return;
    }
    if (Combo1->count() == 0) readKeywords();
    Combo1->setFocus();
}

void inquherb::readKeywords() {
    const HerbKeywordFile file = ReadHerbKeywords(fileInDir(AppSettings.AppDir, QStringLiteral("hfunc.txt")));
    // Emptied first, so that a shorter file leaves no keywords of an earlier reading in the higher
    // slots.
    HerbKeywords.fill(QString());
    HerbKeywords[0] = file.header;
    // The array has 51 slots and slot 0 is the header, so the loop below relies on the reader
    // returning at most 50 keywords.
    HerbKeywordCount = int(file.keywords.size());
    QStringList offered;
    for (int i = 1; i <= HerbKeywordCount; ++i) {
        HerbKeywords[size_t(i)] = file.keywords[i - 1];
        // An empty keyword keeps its slot, so the numbering follows the file, but it is not
        // offered.
        if (!HerbKeywords[size_t(i)].isEmpty()) offered << HerbKeywords[size_t(i)];
    }
    {
        // Adding items to an empty combo box selects the first one. The blocker keeps that from
        // running Combo1_Click, and the index of -1 then leaves no keyword chosen.
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems(SortedTexts(offered));
        Combo1->setCurrentIndex(-1);
    }
    // Reported after the box is filled, so the keywords that could be read are already on offer.
    if (!file.problem.isEmpty()) MsgBox(file.problem, vbExclamation);
}

void inquherb::Combo1_Click() {
    const QString keyword = Combo1->currentText();
    // An index of -1 also arrives here, with an empty text; List2 then keeps its herbs.
    if (keyword.isEmpty()) return;
    List2->clear();
    List2->addItems(HerbsWithFunction(DataHandles.KnowledgeDb->herbs(), keyword, listShowsPinYin()));
}

void inquherb::List2_Click() {
    const QListWidgetItem* clicked = List2->currentItem();
    if (!clicked) return;
    // The text must be set before the tab changes, because the change runs SSTab1_Click, which
    // searches List1 for exactly this text.
    Text1->setText(clicked->text());
    SSTab1->setCurrentIndex(0);
}

void inquherb::Command1_Click() {
    Unload();
}

void inquherb::chameleonButton1_Click() {
    Unload();
}
