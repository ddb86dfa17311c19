/*
 * Gives the statistics windows their figure boxes and the closing step that releases the
 * connection they read through.
 */
#include "admin/statistics_parts.h"

#include "shared/program_state.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"

#include <QLineEdit>

QLineEdit* NewFigureBox(QWidget* parent, const QString& name, const QRect& geometry) {
    QLineEdit* box = NewShownBox(parent, name, geometry);
    box->setCursor(Qt::ArrowCursor);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void StatisticsWindowClosed() {
    // With no case history open there is no connection to close.
    if (DataHandles.CaseDb) DataHandles.CaseDb->closeStatistics();
}
