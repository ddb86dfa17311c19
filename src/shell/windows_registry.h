#pragma once
// Makes every window of the program reachable by name. A menu item or toolbar button whose window
// is not registered stays disabled.
void RegisterAllWindows();
