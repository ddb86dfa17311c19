#pragma once
// The product's names and addresses, shown by the main window and the about box.
#include <QString>

namespace Product {
inline const QString MainCaption = QStringLiteral("Orvane Kelbrio 2.5");
inline const QString AboutTitle = QStringLiteral(" Orvane Kelbrio  2.5");
inline const QString Build = QStringLiteral("Build 200711");
inline const QString HomePage = QStringLiteral("https://www.orvane.example/");
inline const QString SupportMail = QStringLiteral("support@orvane.example");
} // namespace Product
