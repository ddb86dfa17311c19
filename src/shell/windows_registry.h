#pragma once
// Makes every window of the program reachable by name. A menu item or toolbar button whose window
// is not registered stays disabled.
#include "platform/forms/form.h"

void RegisterAllWindows();

// Registers one window class under its class name, created on first use.
template <class T> void RegisterWindow() {
    forms::registerForm(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); });
}

// Each folder of windows registers its own (folder/windows.cpp).
void RegisterShellWindows();
void RegisterRecordWindows();
void RegisterPrescriptionWindows();
void RegisterHerbWindows();
void RegisterAtlasWindows();
void RegisterAdminWindows();
void RegisterKnowledgeBaseWindows();
void RegisterReferenceWindows();
