#pragma once
// The six calendar methods of selecting points by the time of day, as plain functions of the
// stems-and-branches clock (stem 1 Jia .. 10 Gui, branch 1 Zi .. 12 Hai). Point labels are shown
// exactly as the tables hold them, letter case and blanks included.
#include <QString>
#include <QStringList>

// The methods, numbered as the menu items that choose them.
enum TimeSelectionMethod {
    StemSelection = 1,  // by heavenly stems
    ChildReinforce = 2, // by reinforcing child
    MotherSon = 3,      // by reinforcing the mother and reducing the son
    MeridianOfHour = 4, // the points of the meridian of the double hour
    FeiTeng = 5,        // Fei Teng Ba Fa
    LingGui = 6,        // Ling Gui Ba Fa
};

// The caption of a method ("Selection of points by heavenly stems", ...); empty for another number.
QString MethodCaption(int mode);

// Mode 1: the point of the hour's stem and branch; on days with an odd branch the odd-day cell,
// else the even-day cell, either falling back to the other when it is empty.
QString StemSelectionPoint(int HourStem, int HourBranch, int DayBranch);

// Mode 2: the point of the fifth (24 minutes) of the double hour and the hour's stem; the SJ and
// PC columns serve the hours whose stem and branch add up to 10.
QString ChildReinforceSelection(int Hour, int Minute, int HourBranch, int HourStem);

// Mode 3. `meridian` is 1 LU to 12 LR in the order of MotherSonMeridianNames(); `syndrome` is
// 1 excess, 2 deficiency, 3 neither obvious.
enum MotherSonSyndrome { ExcessSyndrome = 1, DeficiencySyndrome = 2, NoObviousSyndrome = 3 };
QStringList MotherSonMeridianNames();
QString MotherSonSelection(int meridian, int syndrome, int HourBranch);
// The clock hour at which double hour `branch` begins: Zi 23, Chou 1, Yin 3, ... Hai 21.
int DoubleHourStart(int branch);

// Mode 4: the meridian (1 LU .. 12 LR) whose double hour `HourBranch` is, and the text listing the
// items of its point-list file (header first), each line eight blanks, the item and CR LF.
int MeridianOfDoubleHour(int HourBranch);
QString MeridianOfHourPoints(const QStringList& pointListItems);

// Mode 5 and mode 6.
QString FeiTengPoint(int HourStem);
QString LingGuiPoint(int DayStem, int DayBranch, int HourStem, int HourBranch);

// What the result box shows of a method's result: modes 1, 2, 5 and 6 put eight blanks in front;
// the lines of modes 3 and 4 carry their own.
QString SelectionBoxText(int mode, const QString& result);
