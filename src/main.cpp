// The program starts by creating the main window, whose Load handler runs the start-up.
#include "platform/app_error.h"
#include "platform/forms/form.h"
#include "platform/help/help_engine.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_drops.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    InstallErrorReport();
    GuardDrops();
    RegisterAllWindows();

    int rc = 0;
    try {
        // Load runs inside the try because a ProgramExit thrown before the event loop starts must
        // also reach the clean-up below and give the exit code.
        Acup::instance().MDIForm_Load(programDir);
        rc = QApplication::exec();
    } catch (const ProgramExit& e) {
        rc = e.code;
    }
    Help::closeWindow();
    // Unloading runs each window's Form_Unload, so it comes while the main window and the program
    // state still exist.
    forms::unloadAll();
    Acup::destroyInstance();
    ResetProgramState();
    return rc;
}
