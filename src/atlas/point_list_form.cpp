/*
 * Builds a tabbed window of point lists and opens the chosen point in the point viewer. The tab
 * index also selects the entry in m_pages, texts and lists, so the three must stay in the same
 * order. Form_Load reads the first page, and the other pages are read from their files each time
 * their tab is shown or clicked again. Typing in the first search box searches the first list;
 * double click, Enter and the Graphic button all lead to Command1_Click, which passes the code on.
 */
#include "atlas/point_list_form.h"

#include "atlas/chart_files.h"
#include "atlas/point_entries.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr int kSearchBoxWidth = 6000;
} // namespace

PointListForm::PointListForm(const QString& formName, const QString& caption,
                             const std::vector<PointListPage>& pages, int lastIndex)
    : Form(formName), m_pages(pages), m_lastIndex(lastIndex) {
    setCaption(caption);
    setClientSizeTwips(6600, 7200);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->setGeometry(twipsRect(120, 120, 6360, 6300));
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* p = new QWidget();
        auto* text = new QLineEdit(p);
        text->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text->setGeometry(twipsRect(120, 120, kSearchBoxWidth, 345));
        // The first page's list is searched through its search box (TypeAheadSearch).
        QListWidget* list = i == 0 ? new QListWidget(p) : new FoldedSearchView<QListWidget>(p);
        list->setObjectName(QStringLiteral("List%1").arg(i + 1));
        list->setGeometry(twipsRect(120, 600, kSearchBoxWidth, 5160));
        SSTab2->addTab(p, pages[i].title);
        texts.push_back(text);
        lists.push_back(list);
        // The handlers outlive the loop, so they capture a copy of the page number.
        const int index = int(i);
        connect(list, &QListWidget::itemDoubleClicked, this, guard([this, index] { List_DblClick(index); }));
        onKeyPress(list, [this, index](int& KeyAscii) {
            if (KeyAscii != 13) return;
            KeyAscii = 0;
            List_DblClick(index);
        });
    }
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Graphic"), 2640, 6660, 1800, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Exit"), 4680, 6660, 1800, 375);

    // Signals are connected after the pages are built, because adding the first tab already raises
    // currentChanged.
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    // A page shown, or its tab clicked again, is read again.
    connect(SSTab2, &QTabWidget::currentChanged, this, guard([this] { SSTab2_Click(); }));
    // The comparison lets through just a click on the tab already shown; a click on another tab is
    // left to currentChanged, so the page is not read twice.
    connect(SSTab2, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == SSTab2->currentIndex()) guarded([this] { SSTab2_Click(); });
    });
    // The first box is taken unchecked, so the window needs at least one page.
    connect(texts[0], &QLineEdit::textChanged, this, guard([this] { Text1_Change(); }));
    onKeyPress(texts[0], [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); });
}

void PointListForm::reserveBesideSearchBox(int reserved) {
    // The box keeps its left edge and gives up width on the right: reserving 1500 leaves 6000 -
    // 1500 = 4500 twips.
    texts[0]->setGeometry(twipsRect(120, 120, kSearchBoxWidth - reserved, 345));
}

QWidget* PointListForm::page(int index) const {
    return SSTab2->widget(index);
}

void PointListForm::Form_Load() {
    HourglassCursor wait;
    CenterOverMainWindow(*this);
    {
        // The change back to the first page raises no signal. SSTab2_Click passes over page 0
        // anyway, so the readPage call below is what fills it.
        const QSignalBlocker quiet(SSTab2);
        SSTab2->setCurrentIndex(0);
    }
    WindowSelectors.NewLine = QStringLiteral("\r\n");
    readPage(0);
    texts[0]->setFocus();
}

void PointListForm::readPage(int page) {
    QListWidget* list = lists[size_t(page)];
    list->clear();
    QStringList items;
    try {
        items = ChartFiles::readPointList(
            ChartFiles::chartFilePath(AppSettings.AppDir, m_pages[size_t(page)].file),
            ChartFiles::PointCodes::Body, m_lastIndex);
    } catch (const AppError& e) {
        // The page stays empty and the window usable.
        MsgBox(ChartFiles::MeridianDataMissingMessage({e.description()}), vbOKOnly);
        return;
    }
    // The first element returned is dropped, so row 0 shows element 1; an empty result simply
    // leaves the page empty.
    list->addItems(items.mid(1));
}

void PointListForm::SSTab2_Click() {
    const int shown = SSTab2->currentIndex();
    // The first page keeps its list and search text when shown again; -1 means that no tab is
    // current.
    if (shown <= 0) return;
    texts[size_t(shown)]->clear();
    HourglassCursor wait;
    readPage(shown);
}

void PointListForm::Command1_Click() {
    const int shown = SSTab2->currentIndex();
    if (shown < 0) return;
    QListWidget* list = lists[size_t(shown)];
    // An empty list, such as one whose file could not be read, is passed over without a message;
    // the request to select a point comes only when there are entries to select.
    if (list->count() == 0) return;
    QListWidgetItem* chosen = list->currentItem();
    // An item can be current without being selected, and then it does not count as chosen.
    const QString t = chosen && chosen->isSelected() ? chosen->text() : QString();
    if (t.isEmpty()) {
        MsgBox(PleaseSelectPointMessage(), vbInformation);
        return;
    }
    OpenAtlasPointViewer(PointCodeOf(t));
}

void PointListForm::Command2_Click() {
    // Clears the mode that OpenAtlasPointViewer leaves at 2.
    WindowSelectors.GraphOpenMode = 0;
    Unload();
}

void PointListForm::List_DblClick(int page) {
    QListWidget* list = lists[size_t(page)];
    QListWidgetItem* chosen = list->currentItem();
    if (!chosen) return;
    // On the first page this raises textChanged at once, so Text1_Change has finished its search
    // before the next statement; the other boxes have no such handler. The item is therefore
    // fetched beforehand.
    texts[size_t(page)]->setText(chosen->text());
    // The search may have moved the selection to a namesake; the entry double-clicked is opened.
    list->setCurrentItem(chosen);
    Command1_Click();
}

void PointListForm::Text1_Change() {
    m_searching = true;
    // The destructor lowers the flag even if the search throws, so m_searching is true just while
    // TypeAheadSearch runs.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_searching};
    TypeAheadSearch(lists[0], texts[0]->text());
}

// Enter opens the selected entry of the first list, but only if the typed text names it in full or
// by code: "LU1" typed while an LU10 entry is selected does nothing.
void PointListForm::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    const QString typed = texts[0]->text();
    QListWidgetItem* chosen = lists[0]->currentItem();
    if (!chosen || !chosen->isSelected()) return;
    if (SearchBoxMatches(chosen->text(), typed)) Command1_Click();
}
