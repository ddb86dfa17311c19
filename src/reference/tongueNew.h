#pragma once
// Observation of the Tongue: six tabs of short texts on the normal tongue and the diseased changes
// of the tongue proper and its coating. Beside each described sign stands a thumbnail; a click on
// it shows the sign's stored picture in the tab's display image. Selecting a tab shows its first
// picture. The window writes nothing.
#include "platform/forms/form.h"

#include <QMap>
#include <array>

class QGroupBox;
class QLabel;
class QTabWidget;
class Thumbnail;
class chameleonButton;

class tongueNew : public Form {
    Q_OBJECT
  public:
    tongueNew();
    void Form_Load() override;

    // The tab now selected shows its first picture.
    void SSTab1_Click(int PreviousTab);
    // Thumbnails Image7 to Image31 (no Image26), by their number.
    void Image_Click(int number);
    void Image_MouseDown(int number);
    void Image_MouseUp(int number);
    // The Exit buttons Command1 to Command6.
    void Command_Click(int number);

    QTabWidget* SSTab1;
    std::array<QGroupBox*, 6> TextFrames{};   // Frame1, Frame3 to Frame7, by tab
    std::array<QLabel*, 6> DisplayImages{};   // Image1 to Image6, by tab
    std::array<chameleonButton*, 6> ExitButtons{}; // Command1 to Command6, by tab
    QMap<int, Thumbnail*> Thumbnails;          // by number
    QMap<QString, QLabel*> Labels;             // the frames' texts by name

    // The stored picture a thumbnail shows, and the tab it stands on.
    static QString ThumbnailPicture(int number);
    static int ThumbnailTab(int number);
    // The picture a tab shows when it is selected.
    static QString FirstPicture(int tab);
};
