#pragma once
// The pictures of the reference windows: rows of the picture store idat.mdb (table images) and
// picture files of the program folder, both decoded in memory from their content whatever the
// name's extension says. A picture that is missing or does not decode fails with an AppError that
// names it; the control keeps the picture it showed.
#include "platform/app_error.h"

#include <QPixmap>
#include <QString>

class QLabel;

// Error numbers of a picture that cannot be shown.
enum : long { ReferencePictureNotStored = 3021, ReferencePictureInvalid = 481 };

// The stored picture named `name` (e.g. "1.2.jpg").
QPixmap ReferenceStoredPicture(const QString& name);
// A picture file of the program folder, its name matched without regard to case.
QPixmap ReferenceFolderPicture(const QString& fileName);

// Decodes picture bytes by their content; `nameForErrors` names the picture in the failure.
QPixmap DecodeReferencePicture(const QByteArray& bytes, const QString& nameForErrors);

// Shows the stored picture in `target` at the picture's own size, its top-left corner where the
// control stands.
void ShowReferencePicture(const QString& name, QLabel* target);
// Shows a picture file of the program folder the same way.
void ShowReferenceFile(const QString& fileName, QLabel* target);
