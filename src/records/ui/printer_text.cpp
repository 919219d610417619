/*
 * Each written piece of text is kept as a segment with the font and strike-out in force when it
 * was written, together with a plain transcript, and nothing is drawn until the line ends. The
 * first flushed line or page break starts the painter through begin(). After a failed start or
 * page, m_error is set, and later lines still reach the transcript but are not drawn. close(),
 * which the destructor also runs, flushes any pending part-line and ends the painter once. m_y
 * runs down the paint rect in device pixels and returns to zero on each new page.
 */
#include "records/ui/printer_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/text_codec.h"

namespace quorvel::records {

namespace {

// write() takes Windows-1252 bytes, so they are decoded to Unicode before drawing.
QString fromLatin(std::string_view text) {
    return QString::fromStdString(platform::decodeText(text, platform::Codepage::Windows1252));
}

}  // namespace

PrinterText::PrinterText(QPrinter& printer) : m_printer(printer) {
    // Until setFont is called, lines print in 10-point Courier New.
    m_font = QFont(QStringLiteral("Courier New"), 10);
}

PrinterText::~PrinterText() {
    close();
}

void PrinterText::setDocumentTitle(const QString& title) {
    // Once the job has started, the document name no longer applies, so a later title is ignored.
    if (!m_started) m_printer.setDocName(title);
}

void PrinterText::setFont(const QString& family, double pointSize, bool bold) {
    m_font = QFont(family);
    // If the family is missing, the TypeWriter hint makes font matching prefer a fixed-pitch
    // substitute.
    m_font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    m_font.setPointSizeF(pointSize);
    m_font.setBold(bold);
}

void PrinterText::setBold(bool bold) {
    // Only the current font changes; segments already written keep their own copy of the font.
    m_font.setBold(bold);
}

void PrinterText::setStrikeOut(bool strikeOut) {
    m_strikeOut = strikeOut;
}

double PrinterText::pageWidth() const {
    // This is measured at the printer's resolution, the same units as widestLine().
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).width();
}

bool PrinterText::begin() {
    // After the first call, begin() only reports whether the job is still usable; m_started is set
    // before the attempt, so a failed start is never retried.
    if (m_started) return ok();
    m_started = true;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        // When printing to a file such as a PDF, the message names that file.
        m_error =
            m_printer.outputFileName().isEmpty()
                ? QStringLiteral("The printer could not be started.")
                : QStringLiteral("Could not write the file %1.").arg(m_printer.outputFileName());
        m_painter.reset();
        return false;
    }
    m_pages = 1;
    return true;
}

void PrinterText::write(std::string_view text) {
    // An empty piece adds no segment; an empty writeLine() still ends a line, which flushLine then
    // sizes by the current font.
    if (text.empty()) return;
    m_line.push_back({fromLatin(text), m_font, m_strikeOut});
    // Struck-out text becomes one underscore per byte, e.g. three struck blanks become "___".
    m_lineTranscript += m_strikeOut ? std::string(text.size(), '_') : std::string(text);
}

void PrinterText::writeUtf8(std::string_view text) {
    if (text.empty()) return;
    m_line.push_back({QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), m_font,
                      m_strikeOut});
    // The underscore count is in bytes, so a struck-out multibyte UTF-8 character gives more than
    // one "_".
    m_lineTranscript += m_strikeOut ? std::string(text.size(), '_') : std::string(text);
}

void PrinterText::writeLine(std::string_view text) {
    write(text);
    flushLine();
}

// Draws the collected line: its height is that of its largest font (the current font for
// an empty line); a line that does not fit below goes to a new page.
void PrinterText::flushLine() {
    // The line is taken out before begin() is tried, so a failed job still leaves the buffer
    // empty.
    std::vector<Segment> line = std::move(m_line);
    m_line.clear();
    // The transcript gets the line before begin(), so checks see every line even when printing
    // failed.
    m_transcript.push_back(std::move(m_lineTranscript));
    m_lineTranscript.clear();
    if (!begin()) return;

    double ascent = 0;
    double height = 0;
    for (const Segment& s : line) {
        // With mixed fonts, the largest ascent and spacing win: a 10pt segment beside a 12pt one
        // gives a line with the 12pt spacing and a shared baseline.
        const QFontMetricsF metrics(s.font, &m_printer);
        ascent = std::max(ascent, metrics.ascent());
        height = std::max(height, metrics.lineSpacing());
    }
    if (line.empty()) {
        const QFontMetricsF metrics(m_font, &m_printer);
        ascent = metrics.ascent();
        height = metrics.lineSpacing();
    }
    const double pageHeight =
        m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height();
    // The m_y > 0 guard draws a line taller than the page on a fresh page anyway instead of paging
    // forever; if the new page fails, the line is dropped.
    if (m_y > 0 && m_y + height > pageHeight && !startNewPage()) return;

    double x = 0;
    const double baseline = m_y + ascent;
    for (const Segment& s : line) {
        const QFontMetricsF metrics(s.font, &m_printer);
        const double width = metrics.horizontalAdvance(s.text);
        m_painter->setFont(s.font);
        m_painter->drawText(QPointF(x, baseline), s.text);
        if (s.strikeOut) {
            // A run of struck-out blanks is the printed rule; draw the stroke ourselves,
            // since fonts need not strike through white space.
            const double y = baseline - metrics.strikeOutPos();
            QPen pen(Qt::black);
            // The stroke is never thinner than one device pixel.
            pen.setWidthF(std::max(1.0, metrics.lineWidth()));
            m_painter->setPen(pen);
            m_painter->drawLine(QPointF(x, y), QPointF(x + width, y));
        }
        x += width;
    }
    m_widest = std::max(m_widest, x);
    m_y += height;
}

bool PrinterText::startNewPage() {
    if (!m_printer.newPage()) {
        m_error = QStringLiteral("The printer could not start a new page.");
        return false;
    }
    ++m_pages;
    m_y = 0;
    return true;
}

void PrinterText::newPage() {
    if (!m_line.empty()) flushLine();
    // On an empty page (m_y == 0) no page is added, so repeated form feeds or one before any
    // output leave no blank pages.
    if (begin() && m_y > 0) startNewPage();
}

void PrinterText::close() {
    // m_closed keeps an explicit close() and the destructor from ending the job twice.
    if (m_closed) return;
    m_closed = true;
    // This flush may be what starts the job, so text written without a final writeLine still
    // prints.
    if (!m_line.empty()) flushLine();
    if (m_painter) m_painter->end();
    m_painter.reset();
}

}  // namespace quorvel::records
