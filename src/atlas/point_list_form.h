#pragma once
// What the two point-list windows share (form1: all points and the extra points; sspoint: the six
// groups of specific points): pages of a tabbed control, each with its list read from a pick-list
// file of the program folder and its text box; the first page's box searches its list as the user
// types, and Enter there, "Graphic" or a double click opens the chosen point in the point viewer.
// The first page's list is read when the window opens, every other page's each time it is shown.
#include "platform/forms/form.h"

#include <QStringList>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class chameleonButton;

struct PointListPage {
    QString title;
    QString file; // the pick-list file of the program folder
};

class PointListForm : public Form {
    Q_OBJECT
  public:
    void Form_Load() override;
    void titleBarClose() override { Command2_Click(); }

    // The shown page is read again, unless it is the first.
    void SSTab2_Click();
    void Command1_Click(); // "Graphic"
    void Command2_Click(); // "Exit"
    // The page's box gets the entry chosen in its list, then "Graphic".
    void List_DblClick(int page);
    void Text1_Change();
    void Text1_KeyPress(int& KeyAscii);

    QTabWidget* SSTab2;
    std::vector<QListWidget*> lists; // List1, List2, ... by page
    std::vector<QLineEdit*> texts;   // Text1, Text2, ... by page
    chameleonButton* Command1;
    chameleonButton* Command2;

  protected:
    // `lastIndex`: the pick lists hold a header and at most this many entries.
    PointListForm(const QString& formName, const QString& caption, const std::vector<PointListPage>& pages,
                  int lastIndex);
    // The first page's search box leaves room at its right for `reserved` twips.
    void reserveBesideSearchBox(int reserved);
    QWidget* page(int index) const;
    // True while the search box moves the first page's selection.
    bool searching() const { return m_searching; }

  private:
    void readPage(int page);

    std::vector<PointListPage> m_pages;
    int m_lastIndex;
    bool m_searching = false;
};
