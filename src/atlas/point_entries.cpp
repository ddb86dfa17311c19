/*
 * Takes the code out of a point entry, matches typed text against it, plays the point's sound and
 * opens the point viewer. The viewer gets its point through shared program state, which must be
 * set before the window opens.
 */
#include "atlas/point_entries.h"

#include "atlas/chart_files.h"
#include "platform/forms/msgbox.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"

#include <QDir>
#include <QFileInfo>

QString PointCodeOf(const QString& text) {
    // The text is not trimmed here, so a leading blank gives an empty code; PlayPointSound trims
    // first.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

bool SearchBoxMatches(const QString& entry, const QString& typed) {
    if (typed.isEmpty() || entry.isEmpty()) return false;
    // For "LU1 Zhongfu" both "lu1" and "lu1 zhongfu" match, while "lu" does not.
    return entry.compare(typed, Qt::CaseInsensitive) == 0 ||
           PointCodeOf(entry).compare(typed, Qt::CaseInsensitive) == 0;
}

QString PointSoundPath(const QString& programFolder, const QString& code) {
    return fileInDir(fileInDir(programFolder, QStringLiteral("wav")), code + QStringLiteral(".wav"));
}

QString PleaseSelectPointMessage() {
    return QStringLiteral("Please select a point!");
}

void PlayPointSound(const QString& text) {
    const QString code = PointCodeOf(text.trimmed());
    if (code.isEmpty()) return;
    const QString path = PointSoundPath(AppSettings.AppDir, code);
    // A point without its sound file says so, rather than staying silent as if it had played.
    if (!QFileInfo::exists(path)) {
        MsgBox(ChartFiles::MeridianDataMissingMessage(
                   {QStringLiteral("The sound file %1 is missing.").arg(QDir::toNativeSeparators(path))}),
               vbOKOnly);
        return;
    }
    sys().playSound(path);
}

void OpenAtlasPointViewer(const QString& code) {
    // The reset sits in a destructor so that it also runs when OpenWindow throws.
    struct BackToPrescription {
        ~BackToPrescription() { CurrentPrescription.PrescriptionSource = 0; }
    } afterwards;
    WindowSelectors.CurrentPointCode = code;
    WindowSelectors.GraphPointIsEar = 0;
    CurrentPrescription.PrescriptionSource = 3;
    // A mode other than 0 keeps the viewer off the prescription grid. It is still 2 when this
    // function returns; PointListForm's Exit puts it back to 0.
    WindowSelectors.GraphOpenMode = 2;
    OpenWindow(QStringLiteral("grph"), 1);
}
