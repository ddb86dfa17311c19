#pragma once
// The key under which the point help file (h.hlp) holds a point's topic, and the windows reached
// by name from the prescription windows.
#include <QString>

// An extra point "EX12" is asked for as "EX-12", an ear point by its code from "MA" on
// ("R-MA-TF4" as "MA-TF4"); any other code as it stands.
QString PointHelpKey(const QString& code);

// True when the window can be shown; otherwise says that it is not part of this version.
bool WindowAvailable(const QString& name);
