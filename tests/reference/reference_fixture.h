#pragma once
// A program folder for the reference windows: every stored picture they name in idat.mdb, each
// of a size of its own so that a test can tell which one a display shows, the theory pictures,
// the thumbnail faces, theory.hlp and six short channel texts. A test may leave out stored
// pictures or files to see how a window copes.
#include "shared/program_state.h"
#include "stores/picture_stores.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <memory>

namespace reference_fixture {

inline QStringList storedNames() {
    QStringList names{"01.jpg"};
    for (auto [tab, count] : {std::pair{1, 4}, {2, 7}, {3, 3}, {4, 5}, {5, 5}})
        for (int k = 1; k <= count; ++k) names << QStringLiteral("%1.%2.jpg").arg(tab).arg(k);
    for (int k = 1; k <= 13; ++k) names << QStringLiteral("p%1.gif").arg(k);
    for (int k = 1; k <= 3; ++k) names << QStringLiteral("b%1.jpg").arg(k);
    for (int k = 1; k <= 6; ++k) names << QStringLiteral("x%1.jpg").arg(k);
    return names;
}

inline QStringList folderPictures() {
    return {"yinyang1.jpg", "yinyang2.jpg", "wu1.jpg", "eight1.jpg"};
}

// The size a fixture picture has: one width per name.
inline QSize sizeOf(const QString& name) {
    const QStringList all = storedNames() + folderPictures();
    const int i = int(all.indexOf(name));
    return i < 0 ? QSize() : QSize(20 + i, 9);
}

// The size of the picture a display shows; empty while it shows none.
inline QSize shown(const QLabel* display) {
    const QPixmap p = display->pixmap();
    return p.isNull() ? QSize() : p.size();
}

struct Options {
    QSet<QString> leaveOut; // stored pictures and files not to write
    QMap<QString, QByteArray> texts; // channel texts by file name, replacing the defaults
};

// Points the program at the folder and opens its picture stores as the program does.
inline void useReferenceFolder(const TempProgramFolder& folder) {
    AppSettings.AppDir = folder.path();
    OpenPictureStores(folder);
}

// Builds the folder and uses it.
inline std::unique_ptr<TempProgramFolder> openReferenceFolder(const Options& o = {}) {
    auto folder = std::make_unique<TempProgramFolder>();
    {
        db::Database images;
        images.open(folder->file("idat.mdb"));
        for (const QString& name : storedNames())
            if (!o.leaveOut.contains(name))
                images.execute("INSERT INTO images (Name, Image) VALUES (?1, ?2)",
                               {name, PictureBytes(sizeOf(name), Qt::darkCyan)});
    }
    for (const QString& name : folderPictures())
        if (!o.leaveOut.contains(name)) folder->writeFile(name, PictureBytes(sizeOf(name), Qt::darkCyan));
    folder->writeFile("tongue.bmp", PictureBytes({17, 15}, Qt::yellow));
    folder->writeFile("tongue1.bmp", PictureBytes({17, 15}, Qt::darkYellow));
    folder->writeFile("theory.hlp", "<html><body><a name=\"Yinyang\"></a>Yin<a name=\"Five\"></a>Five"
                                    "<a name=\"Diff\"></a>Diff</body></html>");
    for (int n = 1; n <= 6; ++n) {
        const QString file = QStringLiteral("ex%1.txt").arg(n);
        if (o.leaveOut.contains(file)) continue;
        folder->writeFile(file, o.texts.value(file, QStringLiteral("Channel %1\r\nCourse").arg(n).toLatin1()));
    }
    useReferenceFolder(*folder);
    return folder;
}

} // namespace reference_fixture
