#pragma once
// The visit history of a case: every visit of the case in CurCaseId, one at a time, chosen by its
// date; the latest visit first, then the earlier visits in the order they were saved. Opened by
// the follow-up visit window and the case inquiry, each of which hides itself first; Exit shows
// the opener again.
#include "platform/forms/form.h"
#include "shared/program_state.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class chameleonButton;

class Old_Form : public Form {
    Q_OBJECT
  public:
    Old_Form();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command3_Click(); }

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLabel* Label6;
    QLabel* DateLabel;
    QComboBox* Combo1;
    QLineEdit* Text3; // mark
    QLineEdit* Text4; // disease
    QGroupBox* Frame1;
    QPlainTextEdit* Text1; // body points
    QPlainTextEdit* Text2; // ear points
    QTableWidget* l_Grid;
    QLineEdit* Text5; // doses
    QLabel* Label15;  // the CaseID of the case shown
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;

  private:
    void showVisit(int k);
    // What the window writes into the shared prescription while it shows visits; put back when it
    // closes, so that a past visit never becomes part of the prescription being built.
    struct Saved {
        CurrentPrescriptionRec prescription;
        QString pmark;
        qint16 agent = 0;
        qint16 chartMode = 0;
        qint16 listItemCount = 0;
    } m_saved;
};
