/*
 * Gets a picture from the store or from the program folder and shows it in a label. Both sources
 * only supply bytes; DecodeReferencePicture turns them into a pixmap and show puts it in the
 * label. Since the pixmap is complete before show is called, a failure on the way leaves the label
 * as it was.
 */
#include "reference/reference_pictures.h"

#include "platform/system/paths.h"
#include "shared/program_state.h"
#include "stores/picture_stores.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>

QPixmap DecodeReferencePicture(const QByteArray& bytes, const QString& name) {
    // The reader works on a pointer to this buffer, so the buffer is declared first and outlives
    // it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw AppError(ReferencePictureInvalid, kErrorSource,
                       QStringLiteral("Invalid picture: %1 (%2)").arg(name, reader.errorString()));
    return QPixmap::fromImage(image);
}

namespace {
void show(const QPixmap& picture, QLabel* target) {
    target->setPixmap(picture);
    // The label takes the picture's size in layout units, not its raw pixels: 600 by 400 at a
    // device pixel ratio of 2 gives 300 by 200.
    target->resize(picture.deviceIndependentSize().toSize());
}
} // namespace

QPixmap ReferenceStoredPicture(const QString& name) {
    PictureStore* store = ImageStores.ImageStoreConnection.get();
    // A store that is not open fails with 91, distinct from a picture that an open store does not
    // hold.
    if (!store) throw AppError(91, kErrorSource, QStringLiteral("The picture store idat.mdb is not open."));
    const auto bytes = store->referencePicture(name);
    if (!bytes)
        throw AppError(ReferencePictureNotStored, kErrorSource,
                       QStringLiteral("The picture %1 is not in idat.mdb.").arg(name));
    return DecodeReferencePicture(*bytes, name);
}

QPixmap ReferenceFolderPicture(const QString& fileName) {
    const QString path = fileInDir(AppSettings.AppDir, fileName);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(path);
    return DecodeReferencePicture(f.readAll(), fileName);
}

void ShowReferencePicture(const QString& name, QLabel* target) {
    show(ReferenceStoredPicture(name), target);
}

void ShowReferenceFile(const QString& fileName, QLabel* target) {
    show(ReferenceFolderPicture(fileName), target);
}
