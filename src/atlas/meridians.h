#pragma once
// The fourteen meridians in the order of the Meridians menu (index 0 to 13; meridian number
// index + 1 names their chart files "M1.PNT" to "M14.PNT"): the code that names the help topic
// of the meridian's course, and the title that is the menu item's caption and the chart's title.
#include <QString>

struct MeridianName {
    const char* code;
    const char* title;
};

inline constexpr int kMeridianCount = 14;
inline constexpr MeridianName kMeridians[kMeridianCount] = {
    {"LU", "Lung Meridian of Hand-Taiyin"},
    {"LI", "Large lntestine Meridian of Hand-Yangming"},
    {"ST", "Stomach Meridian of Foot-Yangming"},
    {"SP", "Spleen Meridian of Foot-Taiyin"},
    {"HT", "Heart Meridian of Hand-Shaoyin"},
    {"SI", "Small Intestine Meridian of Hand-Taiyang"},
    {"BL", "Bladder Meridian of Foot-Taiyang"},
    {"KI", "Kidney Meridian of Foot-Shaoyin"},
    {"PC", "Pericardium Meridian of Hand-Jueyin"},
    {"SJ", "Sanjiao Meridian of Hand-Shaoyang"},
    {"GB", "Gallbladder Meridian of Foot-Shaoyang"},
    {"LR", "Liver Meridian of Foot-Jueyin"},
    {"DU", "Du Meridian"},
    {"RN", "Ren Meridian "},
};

// The title of the meridian at a menu index; an index outside 0 to 13 has none.
QString MeridianTitle(int index);
// The menu index one step before (-1) or after (+1) `index`, going round from 13 to 0 and back.
int SteppedMeridianIndex(int index, int step);
// The help keyword of the course of meridian `number` (1 to 14): its code & "course".
QString MeridianCourseKeyword(int number);
