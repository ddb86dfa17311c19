/*
 * Fetches picture bytes from one of two open stores or from a file in the program folder, decodes
 * them in memory and puts the result on a label. Both sources end in DecodePicture, and each
 * failure is thrown before the label is touched. The stores are borrowed from the shared
 * ImageStores record, which keeps ownership.
 */
#include "shared/stored_picture.h"

#include "platform/system/paths.h"
#include "shared/program_state.h"
#include "stores/picture_stores.h"
#include "stores/store_files.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>

namespace {
// Sets `fileName` before it can throw, and StoredPicture uses it to name the store when a picture
// is not found.
PictureStore& storeFor(PictureStoreId id, const QString& name, QString& fileName) {
    auto& s = ImageStores;
    const bool images = id == PictureStoreId::Images;
    fileName = images ? StoreFiles::ImageStore : StoreFiles::PictureStore;
    PictureStore* store = images ? s.ImageStoreConnection.get() : s.PictureStoreConnection.get();
    if (!store) {
        // The start-up found the store's file unusable and said so; each picture names the reason.
        QString problem = images ? s.ImageStoreProblem : s.PictureStoreProblem;
        // No recorded problem means that the store was not opened or has been closed again, as
        // after ResetProgramState.
        if (problem.isEmpty()) problem = QStringLiteral("the picture store %1 is not open.").arg(fileName);
        throw AppError(91, kErrorSource,
                       QStringLiteral("The picture %1 can not be shown: %2").arg(name, problem));
    }
    return *store;
}
} // namespace

QPixmap DecodePicture(const QByteArray& bytes, const QString& nameForErrors) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Empty bytes end here too, since the reader finds no format in them.
    if (image.isNull())
        throw AppError(InvalidPicture, kErrorSource,
                       QStringLiteral("Invalid picture: %1 (%2)").arg(nameForErrors, reader.errorString()));
    return QPixmap::fromImage(image);
}

QPixmap StoredPicture(const QString& name, PictureStoreId id) {
    QString fileName;
    PictureStore& store = storeFor(id, name, fileName);
    const auto bytes = id == PictureStoreId::Images ? store.image(name) : store.pointImage(name);
    if (!bytes)
        throw AppError(PictureNotStored, kErrorSource,
                       QStringLiteral("The picture %1 is not in %2.").arg(name, fileName));
    return DecodePicture(*bytes, name);
}

namespace {
void showAtOwnSize(const QPixmap& picture, QLabel* target) {
    target->setPixmap(picture);
    // The size is in device-independent units: 200 by 100 pixels at a ratio of 2 would give a
    // label of 100 by 50.
    target->resize(picture.deviceIndependentSize().toSize());
}
} // namespace

void ShowStoredPicture(const QString& name, QLabel* target, PictureStoreId store) {
    showAtOwnSize(StoredPicture(name, store), target);
}

QPixmap ProgramFolderPicture(const QString& fileName) {
    const QString path = fileInDir(AppSettings.AppDir, fileName);
    QFile f(path);
    // Any failure to open the file is reported as not found, even when the file exists.
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(path);
    return DecodePicture(f.readAll(), fileName);
}

void ShowProgramFolderPicture(const QString& fileName, QLabel* target) {
    showAtOwnSize(ProgramFolderPicture(fileName), target);
}
