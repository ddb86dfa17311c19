/*
 * Finds the points for a moment by six methods, each a lookup in a fixed table by the stem and
 * branch numbers of the hour, the day or both, or by a chosen meridian. The functions keep no
 * state and take plain numbers, which have to belong to one and the same moment. Most results are
 * bare point names that SelectionBoxText indents at the end; the mother-and-son result and the
 * meridian's point list are built with their indents already in place. A number outside a table
 * generally gives an empty string, not an error.
 */
#include "atlas/time_selection.h"

#include <array>

namespace {
const QString kBlanks = QStringLiteral("        ");
const QString kNewLine = QStringLiteral("\r\n");

// Mode 1: the hour's stem and branch ("SSBB"), the point on days with an odd and an even branch.
struct StemRow {
    const char* key;
    const char* oddDay;
    const char* evenDay;
};
// The 60 keys are the pairs in which stem and branch are both odd or both even, each present once,
// so every hour RunClock can produce finds its row. The row order has no meaning, since the table
// is searched by key. Each row has at least one point, and StemSelectionPoint relies on that when
// it falls back from an empty column to the other.
const std::array<StemRow, 60> kStemTable{{
    {"0111", "Zuqiaoyin(GB44)", ""},                                       // Jia-Xu
    {"0301", "", "Qiangu(SI2)"},                                           // Bing-Zi
    {"0503", "", "Xiangu(ST43) & Qiuxu(GB40)"},                            // Wu-Yin
    {"0705", "Shangyang(LI1)", "Yangxi(LI5)"},                             // Geng-Chen
    {"0907", "Zutonggu(BL66)", "Weizhong(BL40)"},                          // Ren-Wu
    {"0210", "", "Dadun(LR1)"},                                            // Yi-You
    {"0412", "", "Shaofu(HT8)"},                                           // Ding-Hai
    {"0602", "Taibai(SP3)  &  Taichong(LR3)", ""},                         // Ji-Chou
    {"0309", "Shaoze(SI1)", ""},                                           // Bing-Shen
    {"0511", "Neiting(ST44)", ""},                                         // Wu-Xu
    {"0701", "", "Sanjian(LI3) & Wangu(SI4)"},                             // Geng-Zi
    {"0903", "Zhiyin(BL67)", "Kunlun(BL60)"},                              // Ren-Yin
    {"0105", "Xiaxi(GB43)", "Yanglingquan(GB34)"},                         // Jia-Chen
    {"0408", "", "Shaochong(HT9)"},                                        // Ding-Wei
    {"0610", "", "Dadu(SP2)"},                                             // Ji-You
    {"0812", "", "Taiyuan(LU9) & Shenmen(HT7)"},                           // Xin-Hai
    {"0406", "Daling(PC7)", ""},                                           // Ding-Si
    {"1002", "Fuliu(KI7)", ""},                                            // Gui-Chou
    {"0204", "Ququan(LR8)", ""},                                           // Yi-Mao
    {"0507", "Lidui(ST45)", ""},                                           // Wu-Wu
    {"0709", "Erjian(LI2)", ""},                                           // Geng-Shen
    {"0911", "Chongyang(ST42) & Shugu(BL65)", ""},                         // Ren-Xu
    {"0101", "", "Yangfu(GB38)"},                                          // Jia-Zi
    {"0505", "", "Zhigou(SJ6)"},                                           // Wu-Chen
    {"0303", "", "Xiaohai(SI8)"},                                          // Bing-Yin
    {"0808", "", "Yuji(LU10)"},                                            // Xin-Wei
    {"1010", "Zhongchong(PC9)", "Taixi(KI3)  &  Taibai(SP3)"},             // Gui-You
    {"0212", "", "Zhongfeng(LR4)"},                                        // Yi-Hai
    {"0604", "Jianshi(PC5)", ""},                                          // Ji-Mao
    {"0402", "Shaohai(HT3)", ""},                                          // Ding-Chou
    {"0109", "Zulinqi(GB41) &  Hegu(LI4)", "Yemen(SJ2)"},                  // Jia-Shen
    {"0311", "Yanggu(SI5)", ""},                                           // Bing-Xu
    {"0501", "", "Zusanli(ST36)"},                                         // Wu-Zi
    {"0703", "", "Tianjing(SJ10)"},                                        // Geng-Yin
    {"0804", "Jingqu(LU8)", "Shaoshang(LU11)"},                            // Xin-Mao
    {"1006", "Yingu(KI10)", "Rangu(KI2)"},                                 // Gui-Si
    {"0208", "Laogong(PC8)", "Taichong(LR3)  &  Taiyuan(LU9)"},            // Yi-Wei
    {"0410", "", "Lingdao(HT4)"},                                          // Ding-You
    {"0612", "", "Yinlingquan(SP9)"},                                      // Ji-Hai
    {"0802", "Quze(PC3)", ""},                                             // Xin-Chou
    {"0901", "", "Guanchong(SJ1)"},                                        // Ren-Zi
    {"0307", "Houxi(SI3) & Jinggu(BL64) & Yangchi(SJ4)", "Zhongzhu(SJ3)"}, // Bing-Wu
    {"0509", "Jiexi(ST41)", ""},                                           // Wu-Shen
    {"0711", "Quchi(LI11)", ""},                                           // Geng-Xu
    {"1012", "", "Yongquan(KI1)"},                                         // Gui-Hai
    {"0202", "Xingjian(LR2)", ""},                                         // Yi-Chou
    {"0404", "Shenmen(HT7) & Taixi(KI3) & Daling(PC7)", ""},               // Ding-Mao
    {"0606", "Shangqiu(SP5)", "Yinbai(SP1)"},                              // Ji-Si
    {"0103", "", "Xiaxi(GB43)"},                                           // Jia-Yin
    {"0107", "", "Zulinqi(GB41)"},                                         // Jia-Wu
    {"0206", "", "Taichong(LR3)"},                                         // Yi-Si
    {"0305", "", "Houxi(SI3)"},                                            // Bing-Chen
    {"0608", "", "Shangqiu(SP5)"},                                         // Ji-Wei
    {"0707", "Chize(LU5)", "Yangxi(LI5)"},                                 // Geng-Wu
    {"0806", "", "Jingqu(LU8)"},                                           // Xin-Si
    {"0810", "", "Chize(LU5)"},                                            // Xin-You
    {"0905", "", "Kunlun(BL60)"},                                          // Ren-Chen
    {"0909", "", "Weizhong(BL40)"},                                        // Ren-Shen
    {"1004", "", "Rangu(KI2)"},                                            // Gui-Mao
    {"1008", "", "Taixi(KI3)"},                                            // Gui-Wei
}};

// Mode 2: by column (1 to 10 the hour stem, 11 the SJ and 12 the PC meridian), the points of the
// five fifths of the double hour.
const std::array<std::array<const char*, 5>, 12> kChildReinforceTable{{
    {"Zuqiaoyin(GB44)", "Jiangu(SI2)", "Xiangu(ST43) & Qiuxu(GB40)", "Yangxi(LI5)", "Weizhong(BL40)"}, // Jia
    {"Dadun(LR1)", "Shaofu(HT8)", "Taibai(SP3)", "Jinggu(LU8)", "Yingu(KI10)"},                        // Yi
    {"Shaoze(SI1)", "Neiting(ST44)", "Sanjian(LI3) &  Wangu(SI4)", "Kunlun(BL60)",
     "Yanglingquan(GB34)"},                                                                           // Bing
    {"Shaochong(HT9)", "Dadu(SP2)", "Taiyuan(LU9)", "Fuliu(KI7)", "ququan(LR8)"},                     // Ding
    {"Lidui(ST45)", "Erjian(LI2)", "Shugu(BL65) &  Chongyang(ST42)", "Yangfu(GB38)", "Xiaohai(SI8)"}, // Wu
    {"Yinbai(SP1)", "Yuji(LU10)", "Taixi(KI3)", "Zhongfeng(LR4)", "Shaohai(HT3)"},                    // Ji
    {"Shangyang(LI1)", "Zutonggu(BL66)", "Zulinqi(GB41) &  Hegu(LI4)", "Yanggu(SI5)",
     "Zusanli(ST36)"},                                                                                 // Geng
    {"shaoshang(LU11)", "Rangu(KI2)", "Taichong(LR3)", "Lingdao(HT4)", "Yinlingquan(SP9)"},            // Xin
    {"Zhiyin(BL67)", "Xiaxi(GB43)", "Houxi(SI3) &  Jinggu(BL64)", "Jiexi(ST41)", "Quchi(LI11)"},       // Ren
    {"Yongquan(KI1)", "Xingjian(LR2)", "Shenmen(HT7)", "Shangqiu(SP5)", "Chize(LU5)"},                 // Gui
    {"Guanchong(SJ1)", "Yemen(SJ2)", "Zhongzhu(SJ3) & Yangchi(SJ4)", "Zhigou(SJ6)", "Tianjing(SJ10)"}, // SJ
    {"Zhongchong(PC9)", "Laogong(PC8)", "Daling(PC7)", "Jianshi(PC5)", "Quze(PC3)"},                   // PC
}};

// Mode 3: by double hour (row 1 GB at Zi .. row 12 SJ at Hai), four point columns.
const std::array<std::array<const char*, 4>, 12> kMotherSonTable{{
    {"Xiaxi(GB43)", "Yangfu(GB38)", "Zulinqi(GB41)", "Qiuxu(GB40)"},    // GB (Zi)
    {"Ququan(LR8)", "Xingjian(LR2)", "Dadun(LR1)", "Taichong(LR3)"},    // LR (Chou)
    {"Taiyuan(LU9)", "Chize(LU5)", "Jingqu(LU8)", "Taiyuan(LU9)"},      // LU (Yin)
    {"Quchi(LI11)", "Sanjian(LI3)", "Shangyang(LI1)", "Hegu(LI4)"},     // LI (Mao)
    {"Jiexi(ST41)", "Dubi(ST35)", "Zusanli(ST36)", "Chongyang(ST42)"},  // ST (Chen)
    {"Dadu(SP2)", "Shangqiu(SP5)", "Taibai(SP3)", "Taibai(SP3)"},       // SP (Si)
    {"Shaochong(HT9)", "Shenmen(HT7)", "Shaofu(HT8)", "Shenmen(HT7)"},  // HT (Wu)
    {"Houxi(SI3)", "Xiaohai(SI8)", "Yanggu(SI5)", "Wangu(SI4)"},        // SI (Wei)
    {"Zhiyin(BL67)", "Shugu(BL65)", "Zutonggu(BL66)", "Jinggu(BL64)"},  // BL (Shen)
    {"Fuliu(KI7)", "Yongquan(KI1)", "Yingu(KI10)", "Taixi(KI3)"},       // KI (You)
    {"Zhongchong(PC9)", "Daling(PC7)", "Laogong(PC8)", "Daling(PC7)"},  // PC (Xu)
    {"Zhongzhu(SJ3)", "Tianjing(SJ10)", "Zhigou(SJ6)", "Yangchi(SJ4)"}, // SJ (Hai)
}};

// The position plus one is the meridian number that MotherSonSelection takes, from 1 for the Lung
// to 12 for the Liver. This order starts two double hours later than the rows of kMotherSonTable,
// so the two must not be indexed alike.
const std::array<const char*, 12> kMeridianNames{
    "The Lung Meridian of Hand_Taiyin",          "The Large Instestine Meridian of Hand-Yangming",
    "The Stomach Meridian of Foot-Yangming",     "The Spleen Meridian of Foot-Taiyin",
    "The Heart Meridian of Hand-Shaoyin",        "The Small Intestine Meridian of Hand-Taiyang",
    "The Bladder Meridian of Foot-Taiyang",      "The Kidney Meridian of Foot-Shaoyin",
    "The Pericardium Meridian of Hand-Jueyin",   "The Sanjiao Meridian of Hand-Shaoyang",
    "The Gallbladder Meridian of Foot-Shaoyang", "The Liver Meridian of Foot-Jueyin"};

// Entry 1 belongs to hour stem 1, and so on up to 8; stems 9 and 10 start again at the front (see
// FeiTengPoint).
const std::array<const char*, 8> kFeiTengPoints{"Gongsun(SP4)", "Shenmai(BL62)", "Neiguan(PC6)",
                                                "Zhaohai(KI6)", "Zulinqi(GB41)", "Lieque(LU7)",
                                                "Waiguan(SJ5)", "Houxi(SI3)"};

// Mode 6: the numbers of the day's and the hour's stem and branch, and the nine points.
const std::array<int, 10> kLingGuiDayStem{10, 9, 7, 8, 7, 10, 9, 7, 8, 7};
const std::array<int, 12> kLingGuiDayBranch{7, 10, 8, 8, 10, 7, 7, 10, 9, 9, 10, 7};
const std::array<int, 10> kLingGuiHourStem{9, 8, 7, 6, 5, 9, 8, 7, 6, 5};
const std::array<int, 12> kLingGuiHourBranch{9, 8, 7, 6, 5, 4, 9, 8, 7, 6, 5, 4};
// Indexed by the remainder LingGuiPoint finds, less one. Days with an even stem reach only the
// first six entries, while days with an odd stem can reach all nine.
const std::array<const char*, 9> kLingGuiPoints{"Shenmai(BL62)", "Zhaohai(KI6)", "Waiguan(SJ5)",
                                                "Zulinqi(GB41)", "Zhaohai(KI6)", "Gongsun(SP40)",
                                                "Houxi(SI3)",    "Neiguan(PC6)", "Lieque(LU7)"};

bool inRange(int v, int lo, int hi) {
    // Both ends count as inside. The functions below use this ahead of their array accesses, which
    // check nothing themselves.
    return v >= lo && v <= hi;
}

QString line(const char* label) {
    // The line break is part of the result, so lines can be joined directly.
    return kBlanks + QString::fromLatin1(label) + kNewLine;
}
} // namespace

QString MethodCaption(int mode) {
    switch (mode) {
    case StemSelection:
        return QStringLiteral("Selection of points by heavenly stems");
    case ChildReinforce:
        return QStringLiteral("Selection of points by reinforcing child");
    case MotherSon:
        return QStringLiteral("Selection of points by reinforcing mother and reducing son");
    case MeridianOfHour:
        return QStringLiteral("Selection of points by time");
    case FeiTeng:
        return QStringLiteral("Fei Teng Ba Fa");
    case LingGui:
        return QStringLiteral("Ling Gui Ba Fa");
    default:
        // An unknown mode gets an empty caption.
        return {};
    }
}

QString StemSelectionPoint(int HourStem, int HourBranch, int DayBranch) {
    // Both numbers are padded to two digits to match the table's keys: stem 1 with branch 11
    // becomes "0111", and stem 10 with branch 2 becomes "1002".
    const QString key = QStringLiteral("%1%2")
                            .arg(HourStem, 2, 10, QLatin1Char('0'))
                            .arg(HourBranch, 2, 10, QLatin1Char('0'));
    for (const StemRow& row : kStemTable) {
        if (key != QLatin1String(row.key)) continue;
        // The day's branch only picks which column is tried first. For key "0705" an odd branch
        // gives Shangyang(LI1) and an even one Yangxi(LI5). For "0111" the even column is empty,
        // so a day with an even branch gets Zuqiaoyin(GB44) from the odd one.
        const char* first = DayBranch % 2 != 0 ? row.oddDay : row.evenDay;
        const char* other = DayBranch % 2 != 0 ? row.evenDay : row.oddDay;
        return QString::fromLatin1(*first ? first : other);
    }
    // Reached when stem and branch differ in parity or one of them is out of range.
    return {};
}

QString ChildReinforceSelection(int Hour, int Minute, int HourBranch, int HourStem) {
    // Minutes into the double hour; Zi runs from 1440 (23:00) and on from 60 (00:00).
    const int x = Hour * 60 + Minute + 60 - (HourBranch - 1) * 120;
    // Each fifth lasts 24 minutes. At 08:30, branch 5, x is 90 and the fifth is 4. Zi straddles
    // midnight: at 23:00 x is 1440, so 61 wraps to fifth 1; at 23:59 the result is 3, and at 00:00
    // x is 60, which is 3 again, so the count runs on without a break and ends with 5 at 00:59.
    const int fifth = ((x / 24 + 1) % 60) % 10;
    int column = HourStem;
    // Hours whose stem and branch add up to 10 leave the stem's own column for SJ (odd stem) or PC
    // (even stem). At 08:30 with stem 5 and branch 5 the column is 11 and the fifth 4, which gives
    // Zhigou(SJ6).
    if (HourStem + HourBranch == 10) column = HourStem % 2 != 0 ? 11 : 12;
    // A negative x means that the branch starts later than the time given. Not every mismatch
    // shows up this way, so Hour and HourBranch should come from the same run of the clock.
    if (x < 0 || !inRange(fifth, 1, 5) || !inRange(column, 1, 12)) return {};
    return QString::fromLatin1(kChildReinforceTable[size_t(column - 1)][size_t(fifth - 1)]);
}

QStringList MotherSonMeridianNames() {
    QStringList names;
    // The table's order is kept, because a name's place in the list gives its meridian number.
    for (const char* n : kMeridianNames)
        names << QString::fromLatin1(n);
    return names;
}

int DoubleHourStart(int branch) {
    // Adding 24 before the remainder keeps branch 1 from going negative: it gives 23, branch 2
    // gives 1 and branch 12 gives 21.
    return (2 * branch - 3 + 24) % 24;
}

QString MotherSonSelection(int meridian, int syndrome, int HourBranch) {
    // A meridian outside 1 to 12 ends here with an empty text, which protects the row index below.
    if (!inRange(meridian, 1, 12)) return {};
    // The meridian's own double hour is its row.
    const int own = meridian <= 10 ? meridian + 2 : meridian - 10;
    // Lung, number 1, has own double hour 3 (Yin) and so the third row; Gallbladder, 11, wraps
    // round to the first row and Liver, 12, to the second.
    const auto& row = kMotherSonTable[size_t(own - 1)];
    const QString twoLines = line(row[1]) + line(row[2]);
    if (syndrome != ExcessSyndrome && syndrome != DeficiencySyndrome) return twoLines;
    // Deficiency is reinforced in the double hour after the meridian's own, with column 1; excess
    // is reduced in the meridian's own double hour, with column 2.
    const bool deficiency = syndrome == DeficiencySyndrome;
    // The remainder carries Sanjiao, whose own double hour is 12, on to double hour 1 for a
    // deficiency. For the Lung a deficiency waits for double hour 4 and an excess for 3.
    const int moment = deficiency ? own % 12 + 1 : own;
    const char* point = deficiency ? row[0] : row[1];
    // When the right double hour is running, the answer is the single point to treat now, with no
    // time beside it.
    if (HourBranch == moment) return line(point);
    // Otherwise a blank line and the time to wait for follow the two points. A Lung deficiency
    // ends in "at 5:00 adding Taiyuan(LU9)" and a Lung excess in "at 3:00 reducing Chize(LU5)".
    // The hour is not padded, and this last line has no line break, unlike the ones above it.
    return twoLines + kNewLine + kBlanks + QStringLiteral("at ") + QString::number(DoubleHourStart(moment)) +
           (deficiency ? QStringLiteral(":00 adding ") : QStringLiteral(":00 reducing ")) +
           QString::fromLatin1(point);
}

int MeridianOfDoubleHour(int HourBranch) {
    // The reverse of the step from meridian to own double hour in MotherSonSelection: branch 1
    // gives 11 (Gallbladder), 2 gives 12 (Liver), 3 gives 1 (Lung) and 12 gives 10 (Sanjiao). The
    // branch is not checked, so it has to be 1 to 12 already.
    return HourBranch <= 2 ? HourBranch + 10 : HourBranch - 2;
}

QString MeridianOfHourPoints(const QStringList& items) {
    QString text;
    // Each item gets its own indent and line break, and an empty list gives an empty text.
    for (const QString& item : items)
        text += kBlanks + item + kNewLine;
    return text;
}

QString FeiTengPoint(int HourStem) {
    int i = HourStem;
    // The mask turns stem 9 into 1 and stem 10 into 2, so they share the points of stems 1 and 2.
    // Stem 8 must not be masked, since it would become 0; the test for more than 8 sees to that.
    if (i > 8) i &= 7;
    return inRange(i, 1, 8) ? QString::fromLatin1(kFeiTengPoints[size_t(i - 1)]) : QString();
}

QString LingGuiPoint(int DayStem, int DayBranch, int HourStem, int HourBranch) {
    // All four numbers index a table, so one bad number is enough for an empty result.
    if (!inRange(DayStem, 1, 10) || !inRange(DayBranch, 1, 12) || !inRange(HourStem, 1, 10) ||
        !inRange(HourBranch, 1, 12))
        return {};
    // A day of stem 1 and branch 1 in its hour of stem 1 and branch 1 adds 7, 10, 9 and 9, which
    // makes 35.
    const int sum = kLingGuiDayBranch[size_t(DayBranch - 1)] + kLingGuiDayStem[size_t(DayStem - 1)] +
                    kLingGuiHourStem[size_t(HourStem - 1)] + kLingGuiHourBranch[size_t(HourBranch - 1)];
    int r;
    // The day stem's parity chooses the divisor. The sum of 35 on a day with an odd stem leaves 8
    // after division by 9, which is Neiguan(PC6); the same sum on a day with an even stem leaves 5
    // after division by 6, which is Zhaohai(KI6). A remainder of 0 stands for the divisor itself,
    // so r never falls below 1 and the index below stays in the table.
    if (DayStem % 2 != 0) {
        r = sum % 9;
        if (r == 0) r = 9;
    } else {
        r = sum % 6;
        if (r == 0) r = 6;
    }
    return QString::fromLatin1(kLingGuiPoints[size_t(r - 1)]);
}

QString SelectionBoxText(int mode, const QString& result) {
    // The results of these two modes carry their own indents, and a second one would push only
    // their first line to the right. In the other modes an empty result still leaves the eight
    // blanks.
    return mode == MotherSon || mode == MeridianOfHour ? result : kBlanks + result;
}
