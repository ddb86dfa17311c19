/*
 * Hands the four window classes of the knowledge base to RegisterWindow, one call for each class.
 */
#include "knowledgebase/Add_Form.h"
#include "knowledgebase/SelectPres.h"
#include "knowledgebase/editadd.h"
#include "knowledgebase/editdis.h"
#include "shell/windows_registry.h"

void RegisterKnowledgeBaseWindows() {
    RegisterWindow<Add_Form>();
    RegisterWindow<SelectPres>();
    RegisterWindow<editdis>();
    RegisterWindow<editadd>();
}
