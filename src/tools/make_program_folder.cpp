// Assembles a program folder from programfolder/ (the build's sample folder, an installation):
//   make_program_folder <source programfolder> <target folder> [<generated atlas content>]
// Databases and settings files that already exist in the target are never overwritten.
#include "platform/app_error.h"
#include "stores/program_folder.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_program_folder <source programfolder> <target folder> [<generated content>]\n");
        return 2;
    }
    try {
        ProgramFolder::assemble(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
