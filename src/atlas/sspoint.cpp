/*
 * Sets up the six pages through the base constructor, then gives each page's list and box a name
 * of its own.
 */
#include "atlas/sspoint.h"

sspoint::sspoint()
    : PointListForm(QStringLiteral("sspoint"), QStringLiteral("Specific Points"),
                    {{QStringLiteral("Five Shu"), QStringLiteral("fiveshu.pnt")},
                     {QStringLiteral("Yuan"), QStringLiteral("yuan.pnt")},
                     {QStringLiteral("Luo"), QStringLiteral("luo.pnt")},
                     {QStringLiteral("Xi"), QStringLiteral("xi.pnt")},
                     {QStringLiteral("Jiao"), QStringLiteral("jiao.pnt")},
                     {QStringLiteral("He"), QStringLiteral("he.pnt")}},
                    60) {
    // The indexes follow the page order above and rely on the base constructor having filled both
    // vectors with six entries.
    List1 = lists[0];
    List2 = lists[1];
    List3 = lists[2];
    List4 = lists[3];
    List5 = lists[4];
    List6 = lists[5];
    Text1 = texts[0];
    Text2 = texts[1];
    Text3 = texts[2];
    Text4 = texts[3];
    Text5 = texts[4];
    Text6 = texts[5];
}
