/*
 * Runs the registration function of each window folder; a new folder's function must be called
 * here too.
 */
#include "shell/windows_registry.h"

void RegisterAllWindows() {
    RegisterShellWindows();
    RegisterRecordWindows();
    RegisterPrescriptionWindows();
    RegisterHerbWindows();
    RegisterAtlasWindows();
    RegisterAdminWindows();
    RegisterKnowledgeBaseWindows();
    RegisterReferenceWindows();
}
