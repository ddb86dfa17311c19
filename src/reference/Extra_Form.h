#pragma once
// Extra Channel: one of the six extra channels at a time, its stored picture beside its text file
// (x1.jpg and ex1.txt for the Chong channel up to x6.jpg and ex6.txt for the Yangqiao channel).
// The main window's Extra menu sets CurrentExtraChannel before it opens the window; "Next" and
// "Last" step through the six in a ring and store the channel they step to. A picture or text that
// cannot be shown says "Can not open file!" and leaves what is shown; the window stays usable.
#include "platform/forms/form.h"

class QLabel;
class ShownTextBox;
class chameleonButton;

class Extra_Form : public Form {
    Q_OBJECT
  public:
    Extra_Form();
    void Form_Load() override;

    void Command2_Click(); // Next
    void Command3_Click(); // Last
    void Command1_Click(); // Exit

    ShownTextBox* Text1;
    QLabel* Image1;
    chameleonButton* Command2;
    chameleonButton* Command3;
    chameleonButton* Command1;

    // The channel after and before `channel` in the ring 1 to 6.
    static qint16 NextChannel(qint16 channel);
    static qint16 LastChannel(qint16 channel);
    // The stored picture and the text file of a channel (1 to 6).
    static QString ChannelPicture(int channel);
    static QString ChannelTextFile(int channel);

  private:
    // Shows the picture, then the text, of channel n; a channel outside 1 to 6 shows nothing.
    // Throws when the picture or the text cannot be shown, after what it replaced.
    void ShowExtraChannel(int n);
    // Runs a step of the window and answers its failure with "Can not open file!".
    template <class F> void reportingFailure(F&& step);
};
