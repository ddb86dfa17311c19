#pragma once
// The disease picker of the visit windows (first visit and follow-up visit): a tree of the disease
// systems with their diseases, an alphabetical list of every disease with its number, a code box
// in which the disease number is typed, and the similar diseases of the chosen disease. Every
// choice sets the current disease of the shared state (CurDiseaseName, CurDiseaseNo) and shows
// its name in the window's own read-only disease box; a list or tree choice and Enter in the code
// box also load the disease's standard point lists, and Enter then runs the window's OK.
//
// A window embeds one picker: it creates it in its constructor, places the controls (Frame1 holds
// Outline2 and List1), labels them, and calls FillDiseasePicker() from its Load handler.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class KnowledgeBase;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The text of a disease-list item: the name, blanks, "(" number ")". Name, blanks and number fill
// `width` characters; a name too long for that is followed directly by "(".
QString DiseaseListItem(const QString& name, qint16 number, int width);

// A disease code as typed into the code box.
struct DiseaseCode {
    enum Kind {
        Empty,      // nothing typed
        NotNumeric, // not a number
        NoSuchCode, // a number no disease can have: a fraction, or out of the 16-bit range
        Number,     // a whole number in the range of disease numbers
    };
    Kind kind = Empty;
    qint16 number = 0;
};
DiseaseCode ParseDiseaseCode(const QString& text);

// A disease has at most ten similar diseases; further codes are not shown.
constexpr int kMaxSimilarDiseases = 10;
// The codes of a similar-disease list (codes joined by ","), the first ten.
QStringList SplitSimilarCodes(const QString& codes);

// The standard point lists of a disease; empty lists when it has no prescription row or a list
// is Null.
struct DiseasePointLists {
    QString bodyPoints;
    QString earPoints;
};
DiseasePointLists DiseasePrescriptionLists(KnowledgeBase& kb, qint16 diseaseNo);

// The similar diseases of a disease: the texts of its codes in their order, a code without a
// text skipped. `codeCount` receives the number of codes (-1 when the disease has no list).
QStringList SimilarDiseaseTexts(KnowledgeBase& kb, qint16 diseaseNo, int* codeCount = nullptr);

class DiseasePicker : public QObject {
    Q_OBJECT
  public:
    // List widths: the first-visit window's items are 35 characters long, the follow-up
    // window's 32 (its names and numbers fill 30).
    static constexpr int FirstVisitWidth = 33;
    static constexpr int FollowUpWidth = 30;

    // Item data of the list and the tree: the disease number (list items and disease nodes),
    // the disease name (list items), and the tag of a node ("DSystem" on a disease system).
    static constexpr int NumberRole = Qt::UserRole;
    static constexpr int NameRole = Qt::UserRole + 1;
    static constexpr int TagRole = Qt::UserRole + 2;
    static inline const QString SystemTag = QStringLiteral("DSystem");
    // The number of disease systems the tree shows.
    static constexpr int TreeSystems = 6;

    // Creates the controls as children of `window`. `diseaseBox` is the window's disease box;
    // `okButton` runs the window's OK handler.
    DiseasePicker(QWidget* window, int width, QLineEdit* diseaseBox, std::function<void()> okButton);

    QGroupBox* Frame1;     // "Click disease for making diagnosis"
    QTreeWidget* Outline2; // disease systems and their diseases
    QListWidget* List1;    // every disease, alphabetical
    QLineEdit* Text2;      // the code box
    QListWidget* List2;    // similar diseases

    // Fills the tree and the list from the knowledge base.
    void FillDiseasePicker();
    // Chooses the disease of the selected list item.
    void List1_Click();
    // A disease node chooses the disease of that name; a disease-system node chooses nothing.
    void Outline2_NodeClick(QTreeWidgetItem* node);
    // Enter (13) chooses the disease of the typed code and runs the window's OK.
    void Text2_KeyPress(int& KeyAscii);
    // After every key released in the code box: the name follows the digits.
    void Text2_KeyUp();

    // The current disease's standard point lists into CurBodyPoints, CurEarPoints and
    // DiseaseEarPoints.
    void LoadDiseasePrescription();
    // Adds the current disease's similar diseases to List2 (clears nothing itself).
    void FillSimilarDiseases();
    // Chooses the disease of this name again, as a window loaded for a disease still held does:
    // the current disease, the disease box, the code box, the point lists and the similar
    // diseases. False when no disease has the name (nothing changes).
    bool chooseByName(const QString& name);

    int width() const { return m_width; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "Wrong Code!", then the code box, the disease box and the similar diseases are emptied.
    void wrongCode();

    int m_width;
    QLineEdit* m_diseaseBox;
    std::function<void()> m_ok;
};

inline const QString kWrongCode = QStringLiteral("Wrong Code!");
