/*
 * Turns an HTML layout into printed pages in two stages. Filling cuts the header, footer and row
 * sections out of the text, leaves markers in their place, resolves conditions and placeholders
 * against named values first and columns second, and puts the repeated rows back last. Painting
 * measures the header and footer, paginates the body in the height between them and draws page by
 * page. A run goes through setAction, which picks a PDF file, the default printer or the preview
 * and records the outcome in a variable shared by the controls.
 */
#include "platform/report/report_control.h"

#include "platform/forms/msgbox.h"
#include "platform/sqlite/database.h"
#include "platform/system/paths.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <cmath>
#include <memory>

namespace {
ReportControl::Run g_lastRun;
QString g_pdfTarget;

const QRegularExpression& placeholderRe() {
    // The capture leaves out the spaces at both ends: "{{ Total|0.00 }}" captures "Total|0.00".
    static const QRegularExpression re(QStringLiteral("\\{\\{\\s*([^{}]*?)\\s*\\}\\}"));
    return re;
}

// Where a section stood in the text while it is filled.
QString marker(const QString& name) {
    // The control character on both sides keeps markers apart: the one for "rows1" is not found
    // inside the one for "rows10".
    return QChar(1) + name + QChar(1);
}

// Takes a marked section out of the text, leaving a marker where it stood.
QString takeSection(QString* rest, const QString& name) {
    const QRegularExpression re(
        QStringLiteral("<!--\\s*%1\\s*-->(.*?)<!--\\s*/%1\\s*-->").arg(QRegularExpression::escape(name)),
        QRegularExpression::DotMatchesEverythingOption);
    // Only the first such section is taken, up to the nearest closing comment. An empty section
    // and a missing one both return empty text; the marker left behind tells them apart.
    const auto m = re.match(*rest);
    if (!m.hasMatch()) return {};
    QString inner = m.captured(1);
    rest->replace(m.capturedStart(0), m.capturedLength(0), marker(name));
    return inner;
}

QString escaped(const QString& value) {
    // Escaping comes first: done after the replacement, it would turn the added line breaks into
    // visible text.
    return value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// A number in a fixed format: "0.00" gives two decimals. Text that is no number stays as it is.
QString formatted(const QString& text, const QString& format) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return text;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    // Counts the characters after the point: "0.00" has size 4 and its point at 1, so 4 - 1 - 1 =
    // 2 decimals, and "12.5" becomes "12.50". A format without a point rounds to a whole number.
    const int decimals = point < 0 ? 0 : int(format.size() - point - 1);
    return QString::number(v, 'f', decimals);
}

// Holds references, so the layout name, columns and values must outlive it.
struct Filler {
    const QString& layout; // "The report layout income.rpt"
    const QStringList& columns;
    const QMap<QString, QString>& values;

    qsizetype columnOf(const QString& name) const {
        // The first column wins when two names differ only in case. Named values, in contrast, are
        // looked up with their exact case.
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    [[noreturn]] void unknown(const QString& name) const {
        throw ReportError(
            20515,
            QStringLiteral("%1 names the field \"%2\", which its data does not hold.").arg(layout, name));
    }

    // Keeps or drops each conditional section by its value, or the column of the given row.
    QString conditions(QString html, const QStringList* row) const {
        static const QRegularExpression re(
            QStringLiteral("<!--\\s*if\\s+(\\S+)\\s*-->(.*?)<!--\\s*/if\\s+\\1\\s*-->"),
            QRegularExpression::DotMatchesEverythingOption);
        // The search starts again from the top after each replacement, so a condition nested in a
        // kept section of another name is found too. Each pass removes one pair of comments, which
        // ends the loop.
        for (auto m = re.match(html); m.hasMatch(); m = re.match(html)) {
            const QString name = m.captured(1);
            QString value;
            if (values.contains(name)) {
                value = values.value(name);
            } else {
                const qsizetype col = columnOf(name);
                // A misspelt name stops the run here instead of quietly dropping its section.
                if (col < 0) unknown(name);
                // Without a row, or with a row too short for the column, the value stays empty and
                // the section goes.
                if (row && col < row->size()) value = row->at(col);
            }
            // A value of blanks counts as empty; "0" does not, so a zero amount keeps its section.
            html.replace(m.capturedStart(0), m.capturedLength(0),
                         value.trimmed().isEmpty() ? QString() : m.captured(2));
        }
        return html;
    }

    // Replaces every placeholder by the row's value (or a named value); Page and Pages stay.
    QString fill(const QString& text, const QStringList* row) const {
        // Conditions go first: a placeholder in a dropped section is neither filled nor checked.
        const QString html = conditions(text, row);
        // The result is built apart from the text being scanned, so braces inside a value are not
        // taken for a placeholder of this pass.
        QString out;
        qsizetype last = 0;
        auto it = placeholderRe().globalMatch(html);
        while (it.hasNext()) {
            const auto m = it.next();
            out += html.mid(last, m.capturedStart(0) - last);
            last = m.capturedEnd(0);
            const QString field = m.captured(1);
            // The page numbers are known only when PrintReport has laid out the body, so these two
            // are copied unchanged. They match in this exact case, and win over a column of the
            // same name.
            if (field == QLatin1String("Page") || field == QLatin1String("Pages")) {
                out += m.captured(0);
                continue;
            }
            // Splits at the first bar: "Total | 0.00" gives the name "Total" and the format
            // "0.00".
            const qsizetype bar = field.indexOf(QLatin1Char('|'));
            const QString name = bar < 0 ? field : field.left(bar).trimmed();
            const QString format = bar < 0 ? QString() : field.mid(bar + 1).trimmed();
            auto shown = [&](const QString& v) {
                return escaped(format.isEmpty() ? v : formatted(v, format));
            };
            if (values.contains(name)) {
                out += shown(values.value(name));
                continue;
            }
            const qsizetype col = columnOf(name);
            if (col < 0) unknown(name);
            // An existing column without a value here prints as nothing; only an unknown name is
            // an error.
            if (row && col < row->size()) out += shown(row->at(col));
        }
        out += html.mid(last);
        return out;
    }
};

QString readLayout(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(20504, QStringLiteral("Can not open the report layout %1.").arg(path));
    return QString::fromUtf8(f.readAll());
}
} // namespace

FilledReport FillReportFromRows(const QString& layoutText, const QStringList& columns,
                                const std::vector<QStringList>& rows, const QMap<QString, QString>& values,
                                const QString& layoutName) {
    // The messages name the layout once: "The report layout income.rpt is empty."
    const QString layout = layoutName.isEmpty() ? QStringLiteral("The report layout")
                                                : QStringLiteral("The report layout ") + layoutName;
    if (layoutText.trimmed().isEmpty()) throw ReportError(20525, layout + QStringLiteral(" is empty."));
    QString text = layoutText;
    // A placeholder or section left open is a broken layout.
    if (text.count(QStringLiteral("{{")) != text.count(QStringLiteral("}}")))
        throw ReportError(20525, layout + QStringLiteral(" has a field without its closing braces."));
    FilledReport r;
    const QString header = takeSection(&text, QStringLiteral("header"));
    const QString footer = takeSection(&text, QStringLiteral("footer"));
    // Each rows section repeats every row: a layout may show the same rows twice, as a table and
    // as a chart.
    static const QRegularExpression opensRows(QStringLiteral("<!--\\s*rows\\s*-->"));
    QStringList rowSections;
    while (text.contains(opensRows)) {
        const QString section = takeSection(&text, QStringLiteral("rows"));
        // No marker means that no closing comment was found. Without this check the opening
        // comment would stay in the text and the loop would not end.
        if (!text.contains(marker(QStringLiteral("rows"))))
            throw ReportError(20525,
                              layout + QStringLiteral(" opens a rows section that it does not close."));
        // Numbering the marker at once frees the plain name for the check of the next section, and
        // records which repeated block belongs at this place.
        text.replace(marker(QStringLiteral("rows")),
                     marker(QStringLiteral("rows%1").arg(rowSections.size())));
        rowSections << section;
    }
    Filler filler{layout, columns, values};
    // Fields outside the rows sections read this row; with no rows it is null and they print
    // empty, though their names are still checked.
    const QStringList* first = rows.empty() ? nullptr : &rows.front();
    static const QRegularExpression titleRe(QStringLiteral("<!--\\s*title:\\s*(.*?)\\s*-->"));
    if (const auto t = titleRe.match(text); t.hasMatch()) {
        // Passing the filled title through a document turns HTML entities back into characters, so
        // an escaped ampersand shows as "&" in the window title.
        QTextDocument plain;
        plain.setHtml(filler.fill(t.captured(1), first));
        r.title = plain.toPlainText().simplified();
    }
    QStringList repeated;
    for (const QString& section : rowSections) {
        QString out;
        for (const QStringList& row : rows)
            out += filler.fill(section, &row);
        // Check the section's fields also when there is no row.
        if (rows.empty()) filler.fill(section, nullptr);
        repeated << out;
    }
    // The surrounding text is filled while the row sections are still markers. Were the rows put
    // back first, they would be scanned again and a value holding braces could be taken for a
    // field.
    QString body = filler.fill(text, first);
    for (qsizetype i = 0; i < repeated.size(); ++i)
        body.replace(marker(QStringLiteral("rows%1").arg(i)), repeated[i]);
    body.remove(marker(QStringLiteral("header")));
    body.remove(marker(QStringLiteral("footer")));
    r.header = filler.fill(header, first);
    r.footer = filler.fill(footer, first);
    r.body = body;
    r.rowCount = int(rows.size());
    return r;
}

FilledReport FillReport(const QString& layoutPath, const QMap<QString, QString>& values) {
    const QString text = readLayout(layoutPath);
    // The file name and the table name are split at white space, so neither can contain any. A
    // layout without a data line runs on the named values alone.
    static const QRegularExpression dataRe(QStringLiteral("<!--\\s*data:\\s*(\\S+)\\s+(\\S+)\\s*-->"));
    const auto m = dataRe.match(text);
    QStringList columns;
    std::vector<QStringList> rows;
    if (m.hasMatch()) {
        const QString dbPath = fileInDir(QFileInfo(layoutPath).absolutePath(), m.captured(1));
        const QString table = m.captured(2);
        try {
            db::Database d;
            d.open(dbPath, db::Database::Mode::ReadOnly);
            if (!d.hasTable(table))
                throw ReportError(20525,
                                  QStringLiteral("The report layout %1 reads the table %2, which %3 does not "
                                                 "hold.")
                                      .arg(QFileInfo(layoutPath).fileName(), table, m.captured(1)));
            // Quotes inside the name are doubled, as SQL asks within a quoted identifier: a"b is
            // written as "a""b".
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            db::Statement st(d, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted));
            for (int i = 0; i < st.columnCount(); ++i)
                columns << st.columnName(i);
            while (st.step()) {
                QStringList row;
                for (int i = 0; i < st.columnCount(); ++i)
                    row << st.column(i).toString();
                rows.push_back(row);
            }
        } catch (const ReportError&) {
            // ReportError is itself an AppError: without this clause the next one would catch the
            // missing-table error and replace its number 20525 by 20599.
            throw;
        } catch (const AppError& e) {
            throw ReportError(20599, e.description());
        }
    }
    return FillReportFromRows(text, columns, rows, values, QFileInfo(layoutPath).fileName());
}

int PrintReport(const FilledReport& report, QPrinter& printer) {
    // Set before painting begins, so that the first page and the measurements below already use A4
    // and its margins.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(20545, QStringLiteral("The printer is not ready."));
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const qreal width = page.width();
    // The size is set before the text, so that the text is laid out once.
    auto makeDoc = [&](const QString& html, qreal pageHeight = 0) {
        auto d = std::make_unique<QTextDocument>();
        // Point sizes are resolved against the printer's resolution. Laid out for the screen, the
        // text would come out far too small on the page.
        d->documentLayout()->setPaintDevice(&printer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        d->setDefaultFont(font);
        d->setDocumentMargin(0);
        // With a height the text is broken into pages; without one it is a single strip whose
        // height can be measured, as the header and footer need.
        if (pageHeight > 0)
            d->setPageSize(QSizeF(width, pageHeight));
        else
            d->setTextWidth(width);
        d->setHtml(html);
        return d;
    };
    auto withPages = [](QString html, int pageNo, int pages) {
        return html
            .replace(QRegularExpression(QStringLiteral("\\{\\{\\s*Page\\s*\\}\\}")), QString::number(pageNo))
            .replace(QRegularExpression(QStringLiteral("\\{\\{\\s*Pages\\s*\\}\\}")), QString::number(pages));
    };
    // About an eighth of an inch in device pixels: at 1200 dots per inch, 144.
    const qreal gap = printer.resolution() * 0.12;
    // The page count depends on the height left for the body, so the header and footer are
    // measured before it is known, with two-digit numbers in its place.
    const qreal headerH = report.header.trimmed().isEmpty()
                              ? 0
                              : makeDoc(withPages(report.header, 99, 99))->size().height() + gap;
    const qreal footerH = report.footer.trimmed().isEmpty()
                              ? 0
                              : makeDoc(withPages(report.footer, 99, 99))->size().height() + gap;
    const qreal bodyH = page.height() - headerH - footerH;
    // The body must get more than a quarter of the page: of 1000 units, a header and footer of 750
    // together are refused.
    if (bodyH <= page.height() / 4)
        throw ReportError(20525, QStringLiteral("The report's header and footer leave no room."));
    auto body = makeDoc(report.body, bodyH);
    // Cells that must not wrap may make the body wider than the page: it is then laid out as wide
    // as they need and printed smaller, so that all of it stays on the page.
    qreal bodyWidth = width;
    // Laying out wider can change the width needed, hence up to three passes. The page height
    // grows by the same ratio: with width 1000, bodyH 800 and a body needing 1250, pages become
    // 1250 by 1000 and are drawn at scale 0.8, filling 1000 by 800.
    for (int pass = 0; pass < 3 && body->size().width() > bodyWidth; ++pass) {
        bodyWidth = body->size().width();
        body->setPageSize(QSizeF(bodyWidth, bodyH * bodyWidth / width));
    }
    const qreal scale = width / bodyWidth, pageH = bodyH / scale;
    // An empty body still prints one page with its header and footer.
    const int pages = std::max(1, body->pageCount());
    for (int p = 0; p < pages; ++p) {
        // begin() has already opened the first page, so a new one is asked for from the second on.
        if (p > 0 && !printer.newPage())
            throw ReportError(20545, QStringLiteral("The printer is not ready."));
        if (headerH > 0) makeDoc(withPages(report.header, p + 1, pages))->drawContents(&painter);
        painter.save();
        painter.translate(0, headerH);
        painter.scale(scale, scale);
        // Applied in the body's own units, after the scaling: with pageH 1000, page index 2 moves
        // up by 2000, so its strip starts just below the header. The rectangle passed to
        // drawContents limits drawing to that strip.
        painter.translate(0, -p * pageH);
        body->drawContents(&painter, QRectF(0, p * pageH, bodyWidth, pageH));
        painter.restore();
        if (footerH > 0) {
            painter.save();
            // footerH includes the gap, which is left above the footer: on a page 1000 high, with
            // footerH 60 and gap 10, it starts at 950 and ends at 1000.
            painter.translate(0, page.height() - footerH + gap);
            makeDoc(withPages(report.footer, p + 1, pages))->drawContents(&painter);
            painter.restore();
        }
    }
    painter.end();
    return pages;
}

void ReportControl::setAction(int action) {
    if (action != 1) return;
    // Recorded before the layout is read, so that a run that throws leaves its own name with zero
    // rows and pages, not the figures of the run before.
    g_lastRun = {ReportFileName, Destination, 0, 0};
    const FilledReport report = FillReport(ReportFileName, Values);
    g_lastRun.rows = report.rowCount;
    // The PDF target is checked before Destination, so it overrides both the preview and the
    // printer.
    if (!g_pdfTarget.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_pdfTarget);
        g_lastRun.pages = PrintReport(report, printer);
        return;
    }
    if (Destination == 1) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) throw ReportError(20545, QStringLiteral("There is no printer."));
        QPrinter printer(info, QPrinter::HighResolution);
        g_lastRun.pages = PrintReport(report, printer);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QWidget* owner = QApplication::activeWindow();
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(PreviewTitle(report, ReportFileName));
    // The frame the window manager puts around the owner stands for the preview's own.
    QMargins frame(4, 30, 4, 4);
    if (owner && owner->isVisible() && owner->frameGeometry() != owner->geometry()) {
        const QRect f = owner->frameGeometry(), g = owner->geometry();
        // Each margin is the distance between the outer and the inner edge: a frame top at 100 and
        // a content top at 130 give 30.
        frame =
            QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) preview.setGeometry(PreviewGeometry(screen->availableGeometry(), frame));
    // The preview asks for the pages again whenever it needs them, for instance after a change of
    // its settings, so each call prints the filled report anew. The captured references stay valid
    // because exec() returns before they go out of scope. An exception must not pass through Qt's
    // signal code, hence the catch inside.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) {
        try {
            g_lastRun.pages = PrintReport(report, *p);
        } catch (const ReportError&) {
            // The preview shows an empty page; printing from it reports nothing more.
        }
    });
    preview.exec();
}

QString PreviewTitle(const FilledReport& report, const QString& layoutPath) {
    const QString what = report.title.isEmpty() ? QFileInfo(layoutPath).completeBaseName() : report.title;
    return what + QStringLiteral(" - ") + applicationTitle();
}

QRect PreviewGeometry(const QRect& available, const QMargins& frame) {
    // As tall as the area allows, so that the page and its footer are in reach; wide enough for
    // a page beside the toolbar, never wider than the area.
    const QRect area = available.marginsRemoved(frame);
    // For an available area of 1920 by 1040 at the origin and a frame of 4, 30, 4, 4, the area is
    // 1912 by 1006. Four fifths of the height is 804, so the width is 900, and the window stands
    // at 510, 30. On a screen narrower than 900 the area's width wins.
    const int width = std::min(area.width(), std::max(900, area.height() * 4 / 5));
    return QRect(area.left() + (area.width() - width) / 2, area.top(), width, area.height());
}

const ReportControl::Run& ReportControl::lastRun() {
    // The reference is to the shared record, so the next run changes what a caller still holding
    // it sees.
    return g_lastRun;
}

void ReportControl::renderRunsTo(const QString& pdfPath) {
    g_pdfTarget = pdfPath;
}
