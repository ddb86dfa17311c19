#include "herbs/herb_data.h"

#include "atlas/chart_files.h"
#include "knowledgebase/prescription_lists.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

std::vector<HerbChoice> HerbChoices(const std::vector<KnowledgeBase::HerbRow>& herbs, bool latinFirst) {
    std::vector<HerbChoice> out;
    for (const auto& h : herbs) {
        if (h.latin.isEmpty()) continue;
        out.push_back({latinFirst ? HerbItem(h.latin, h.pinYin) : HerbItem(h.pinYin, h.latin),
                       h.latin});
    }
    SortByText(out, [](const HerbChoice& c) { return c.item; });
    return out;
}

QStringList HerbNames(const std::vector<KnowledgeBase::HerbRow>& herbs, bool pinYin) {
    QStringList names;
    for (const auto& h : herbs) {
        const QString& name = pinYin ? h.pinYin : h.latin;
        if (!name.isEmpty()) names << name;
    }
    return SortedTexts(names);
}

QStringList HerbsWithFunction(const std::vector<KnowledgeBase::HerbRow>& herbs, const QString& keyword,
                              bool pinYin) {
    QStringList names;
    const QString wanted = keyword.toLower();
    for (const auto& h : herbs) {
        const QString& name = pinYin ? h.pinYin : h.latin;
        if (!name.isEmpty() && h.function.toLower().contains(wanted)) names << name;
    }
    return names;
}

HerbKeywordFile ReadHerbKeywords(const QString& path) {
    HerbKeywordFile file;
    const ChartFiles::ItemsUpToFault read = ChartFiles::readItemsUpToFault(path);
    if (!read.items.isEmpty()) file.header = read.items.front();
    file.keywords = read.items.mid(1, kMaxHerbKeywords);
    if (read.fault && read.items.isEmpty() && read.fault->number() == 53)
        file.problem = QStringLiteral("The functions can not be offered: the file hfunc.txt is missing "
                                      "or can not be read.\r") +
                       read.fault->description();
    else if (read.fault)
        file.problem = QStringLiteral("The file hfunc.txt is damaged; only the functions before the "
                                      "damaged line are offered.\r") +
                       read.fault->description();
    else if (read.items.size() - 1 > kMaxHerbKeywords)
        file.problem = QStringLiteral("The file hfunc.txt holds more than %1 functions; only the first "
                                      "%1 are offered.")
                           .arg(kMaxHerbKeywords);
    return file;
}

namespace {
class BlankTypeAhead : public QObject {
  public:
    explicit BlankTypeAhead(QComboBox* combo) : QObject(combo), m_combo(combo) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != m_combo || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const QString text = k->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!typed) {
            m_lastKey.invalidate();
            return false;
        }
        const bool searching = m_lastKey.isValid() && m_lastKey.elapsed() < QApplication::keyboardInputInterval();
        m_lastKey.start();
        if (k->key() != Qt::Key_Space || !searching) return false;
        // The list's own search, which the drop-down list uses for its letters, goes on with the blank.
        QAbstractItemView* view = m_combo->view();
        view->setCurrentIndex(
            m_combo->model()->index(m_combo->currentIndex(), m_combo->modelColumn(), m_combo->rootModelIndex()));
        view->keyboardSearch(QStringLiteral(" "));
        const int row = view->currentIndex().row();
        if (row >= 0 && row != m_combo->currentIndex()) m_combo->setCurrentIndex(row);
        return true;
    }

  private:
    QComboBox* m_combo;
    QElapsedTimer m_lastKey;
};
} // namespace

void TypeAheadWithBlanks(QComboBox* combo) {
    FoldedTypeAhead(combo);
    combo->installEventFilter(new BlankTypeAhead(combo));
}
