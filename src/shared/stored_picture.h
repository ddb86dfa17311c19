#pragma once
// Pictures the windows show: rows of the two picture stores (idat.mdb `images`, pdat.mdb
// `imagesP`) found by their file name, and picture files of the program folder. Either is decoded
// in memory from its content, whatever the name's extension says (a ".bmp" or ".gif" name may
// hold PNG bytes); nothing is written to disk, so a read-only program folder shows them all.
//
// A picture that is missing, or whose bytes do not decode, fails with an AppError that the
// calling handler reports its own way; the target keeps what it showed, and the store stays
// usable for every later picture.
#include "platform/app_error.h"

#include <QPixmap>
#include <QString>

class QLabel;

enum class PictureStoreId {
    Images,       // idat.mdb, table images: charts, scalp and reference pictures
    PointPictures // pdat.mdb, table imagesP: one picture per point, code & ".gif"
};

// Error numbers of a picture that cannot be shown.
enum : long { PictureNotStored = kNoCurrentRecord, InvalidPicture = 481 };

// The stored picture named `name`.
QPixmap StoredPicture(const QString& name, PictureStoreId store = PictureStoreId::Images);
// Shows the stored picture in `target` at the picture's own size.
void ShowStoredPicture(const QString& name, QLabel* target, PictureStoreId store = PictureStoreId::Images);

// A picture file of the program folder (cft.bmp, earp.bmp), its name matched without regard to
// case; a missing file fails with "File not found" (53).
QPixmap ProgramFolderPicture(const QString& fileName);
// Shows a picture file of the program folder in `target` at the picture's own size.
void ShowProgramFolderPicture(const QString& fileName, QLabel* target);

// What a window says when its picture cannot be shown.
inline const QString kCanNotOpenFile = QStringLiteral("Can not open file!");

// Decodes picture bytes by their content; `nameForErrors` names the picture in the failure.
QPixmap DecodePicture(const QByteArray& bytes, const QString& nameForErrors);
