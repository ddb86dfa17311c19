/*
 * Looks up meridian titles (counted from 0) and course keywords (counted from 1) in kMeridians,
 * and steps a menu index round the ring.
 */
#include "atlas/meridians.h"

QString MeridianTitle(int index) {
    if (index < 0 || index >= kMeridianCount) return {};
    return QString::fromLatin1(kMeridians[index].title);
}

int SteppedMeridianIndex(int index, int step) {
    // C++ keeps the sign of a remainder, hence the second addition: 0 and step -1 give -1, then
    // 13.
    return ((index + step) % kMeridianCount + kMeridianCount) % kMeridianCount;
}

QString MeridianCourseKeyword(int number) {
    if (number < 1 || number > kMeridianCount) return {};
    return QString::fromLatin1(kMeridians[number - 1].code) + QStringLiteral("course");
}
