#pragma once
// Entries of the point lists and charts: a point's code, a blank and its name ("LU1 Zhongfu").
#include <QString>

// The code of an entry or of a typed text: the text before its first blank; a text without a
// blank is the code as a whole.
QString PointCodeOf(const QString& text);

// Enter in a search box opens the selected entry when the typed text, without regard to case,
// equals the whole entry or its code.
bool SearchBoxMatches(const QString& entry, const QString& typed);

// The sound of a point: the wave file named by its code in the folder "wav" of the program
// folder, each name matched without regard to case.
QString PointSoundPath(const QString& programFolder, const QString& code);

// Said when a window is asked to open a point while none is chosen.
QString PleaseSelectPointMessage();

// Plays the sound of the point whose entry or code `text` holds; no code, no sound.
void PlayPointSound(const QString& text);

// Opens a point in the point viewer from an atlas window: the viewer shows the body point `code`
// with no prescription grid attached; PrescriptionSource says "the atlas" while it is open and is
// 0 again afterwards, whatever happened.
void OpenAtlasPointViewer(const QString& code);
