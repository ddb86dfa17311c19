#pragma once
// Theory: three tabs on yin and yang, the five elements and the eight principles, each with a few
// texts, a picture file of the program folder and a "More" button that opens the theory help at the
// tab's keyword. The window writes nothing.
#include "platform/forms/form.h"

#include <QMap>

class QGroupBox;
class QLabel;
class QTabWidget;
class Thumbnail;
class chameleonButton;

class theory : public Form {
    Q_OBJECT
  public:
    theory();
    void Form_Load() override;

    // Tab "Yin Yang" shows yinyang1.jpg again, "Five Elements" wu1.jpg; "Eight Principles" keeps
    // the picture of the load.
    void SSTab1_Click(int PreviousTab);
    // Thumbnails Image3 (yinyang1.jpg) and Image5 (yinyang2.jpg) show their picture in Image1.
    void Image_Click(int number);
    void Image_MouseDown(int number);
    void Image_MouseUp(int number);
    void Command2_Click(); // More: "Yinyang"
    void Command4_Click(); // More: "Five"
    void Command5_Click(); // More: "Diff"
    void Command1_Click(); // Exit
    void Command3_Click(); // Exit
    void Command6_Click(); // Exit

    QTabWidget* SSTab1;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image14;
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;
    chameleonButton* Command4;
    chameleonButton* Command5;
    chameleonButton* Command6;
    QMap<int, Thumbnail*> Thumbnails; // Image3 and Image5
    QMap<QString, QLabel*> Labels;

  private:
    void showHelp(const QString& keyword);
};
