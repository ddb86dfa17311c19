// The program starts by creating the main window, whose Load handler runs the start-up.
#include "platform/app_error.h"
#include "platform/forms/form.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shell/Acup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    InstallErrorReport();

    int rc = 0;
    try {
        Acup::instance().MDIForm_Load(programDir);
        rc = QApplication::exec();
    } catch (const ProgramExit& e) {
        rc = e.code;
    }
    forms::unloadAll();
    Acup::destroyInstance();
    ResetProgramState();
    return rc;
}
