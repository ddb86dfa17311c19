// Generates the atlas content (charts, chart files, pictures, sounds, point help and the
// knowledge base's positions) from the seed tables:
//   make_atlas <source programfolder> <output folder>
// The output's "stamp" file is written last, so the build reruns an interrupted generation.
#include "content/generator.h"
#include "platform/app_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_atlas <source programfolder> <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QFile::remove(QDir(out).filePath(QStringLiteral("stamp")));
    QElapsedTimer timer;
    timer.start();
    try {
        content::generateAtlas(QString::fromLocal8Bit(argv[1]), out);
    } catch (const AppError& e) {
        std::fprintf(stderr, "make_atlas: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    QFile stamp(QDir(out).filePath(QStringLiteral("stamp")));
    if (!stamp.open(QIODevice::WriteOnly)) return 1;
    std::printf("Atlas content generated in %.1f s\n", double(timer.elapsed()) / 1000.0);
    return 0;
}
