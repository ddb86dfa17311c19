#pragma once
// A small atlas for the chart windows: the fourteen meridians with chart files of different
// lengths and stored pictures of different colours, the ear chart, the seven scalp pictures, the
// pick lists, the speaker faces, a few point sounds and a point help file. Pictures are plain PNG
// bytes under the names the windows ask for, whatever extension the name has.
#include "atlas/meridians.h"
#include "shared/program_state.h"
#include "stores/picture_stores.h"
#include "support/test_support.h"

#include <QDir>
#include <QPoint>
#include <memory>

inline constexpr int kChartWidth = 300, kChartHeight = 240; // the meridian pictures, pixels

// The colour of meridian n's picture.
inline QColor meridianColour(int n) {
    return QColor::fromHsv((n * 25) % 360, 200, 200);
}

// Meridian n has n % 5 + 2 points: point i at (20 i + n, 15 i + 2 n) pixels, entry
// "<code><i> Name <n>-<i>"; its list has the header "<code> Meridian".
inline int fixturePointCount(int n) {
    return n % 5 + 2;
}
inline QPoint fixturePixel(int n, int i) {
    return {20 * i + n, 15 * i + 2 * n};
}
inline QString fixtureEntry(int n, int i) {
    return QStringLiteral("%1%2 Name %3-%2").arg(QString::fromLatin1(kMeridians[n - 1].code)).arg(i).arg(n);
}

inline QByteArray pointListBytes(const QString& header, const QStringList& entries) {
    QString out = header + QStringLiteral("\r\n");
    for (const QString& e : entries)
        out += e + QStringLiteral("\r\n");
    return out.toUtf8();
}

inline QByteArray coordinateBytes(const QList<QPoint>& pixels) {
    QString out;
    for (const QPoint& p : pixels)
        out += QStringLiteral("%1,%2\r\n").arg(p.x()).arg(p.y());
    return out.toUtf8();
}

inline void writeMeridianFiles(const TempProgramFolder& folder, int n) {
    QStringList entries;
    QList<QPoint> pixels;
    for (int i = 1; i <= fixturePointCount(n); ++i) {
        entries << fixtureEntry(n, i);
        pixels << fixturePixel(n, i);
    }
    // Meridian 7's files are named in another letter case than the program asks for.
    const QString pnt = n == 7 ? QStringLiteral("m7.pnt") : QStringLiteral("M%1.PNT").arg(n);
    const QString dat = n == 7 ? QStringLiteral("M7.DAT") : QStringLiteral("M%1.Dat").arg(n);
    folder.writeFile(
        pnt,
        pointListBytes(QString::fromLatin1(kMeridians[n - 1].code) + QStringLiteral(" Meridian"), entries));
    folder.writeFile(dat, coordinateBytes(pixels));
}

inline void storePicture(const QString& name, const QByteArray& bytes) {
    ImageStores.ImageStoreConnection->db().execute("INSERT INTO images (Name, Image) VALUES (?1, ?2)",
                                                   {name, bytes});
}

inline void removeStoredPicture(const QString& name) {
    ImageStores.ImageStoreConnection->db().execute("DELETE FROM images WHERE Name = ?1", {name});
}

// The ear chart: ear point i at (30 i, 40 i) pixels, entry "MA<i> Ear Point <i>"; points 5 and 6
// lie 3 pixels apart, so both are within reach of one pointer.
inline constexpr int kEarPoints = 8;
inline QString fixtureEarEntry(int i) {
    return QStringLiteral("MA%1 Ear Point %1").arg(i);
}
inline QPoint earPixel(int i) {
    if (i == 6) return {153, 200};
    return {30 * i, 40 * i};
}

inline const QStringList& fixtureMainPoints() {
    static const QStringList points{"LU1 Zhongfu",  "LU2 Yunmen",       "LU3 Tianfu",  "LI4 Hegu",
                                    "ST36 Zusanli", "SP6   Sanyinjiao", "KI1 Yongquan"};
    return points;
}

// A program folder with the whole small atlas, the picture stores open and AppDir set.
inline std::unique_ptr<TempProgramFolder> openChartFolder() {
    auto folder = std::make_unique<TempProgramFolder>();
    AppSettings.AppDir = folder->path();
    OpenPictureStores(*folder);
    db::Transaction pictures(ImageStores.ImageStoreConnection->db());
    for (int n = 1; n <= kMeridianCount; ++n) {
        writeMeridianFiles(*folder, n);
        storePicture(QStringLiteral("M%1.JPG").arg(n),
                     PictureBytes({kChartWidth, kChartHeight}, meridianColour(n)));
    }
    for (int n = 1; n <= 7; ++n)
        storePicture(QStringLiteral("head%1.jpg").arg(n), PictureBytes({120 + n, 90}, meridianColour(n)));
    pictures.commit();

    QStringList earEntries;
    QList<QPoint> earPixels;
    for (int i = 1; i <= kEarPoints; ++i) {
        earEntries << fixtureEarEntry(i);
        earPixels << earPixel(i);
    }
    folder->writeFile("ear.PNT", pointListBytes("Auricular Points", earEntries));
    folder->writeFile("ear.Dat", coordinateBytes(earPixels));
    folder->writeFile("earp.bmp", PictureBytes({280, 360}, Qt::darkMagenta));

    folder->writeFile("wav.bmp", PictureBytes({24, 24}, Qt::gray));
    folder->writeFile("wav1.bmp", PictureBytes({24, 24}, Qt::darkGray));
    QDir(folder->path()).mkdir("wav");
    folder->writeFile("wav/LU1.wav", "RIFF");

    folder->writeFile("mpoint.pnt", pointListBytes("Points of the fourteen meridians", fixtureMainPoints()));
    folder->writeFile("extrap.pnt", pointListBytes("Extra points", {"EX1 Sishencong",
                                                                    "\"EX2 Yintang, Hall of Impression\""}));
    const char* groups[] = {"fiveshu.pnt", "yuan.pnt", "luo.pnt", "xi.pnt", "jiao.pnt", "he.pnt"};
    int g = 0;
    for (const char* file : groups) {
        ++g;
        folder->writeFile(file, pointListBytes(QStringLiteral("Group %1").arg(g),
                                               {QStringLiteral("LU%1 Group %2 first").arg(g).arg(g),
                                                QStringLiteral("HT%1 Group %2 second").arg(g).arg(g)}));
    }

    QString help = "<html><body>";
    for (const auto& m : kMeridians)
        help += QStringLiteral("<h2><a name=\"%1course\"></a>%1</h2>").arg(QString::fromLatin1(m.code));
    for (int i = 1; i <= kEarPoints; ++i)
        help += QStringLiteral("<h3><a name=\"MA%1\"></a>Ear Point %1</h3>").arg(i);
    folder->writeFile("h.hlp", (help + "</body></html>").toUtf8());
    return folder;
}
