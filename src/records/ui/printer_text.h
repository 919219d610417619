// The printer as a text device: lines of fixed-pitch text written one after another down
// the page, in a font and style that may change within a line (bold, struck out), with a
// new page when the next line does not fit. Blanks written struck out print as a rule.
// Every score sheet, hand record and Print Hands output goes through it, to the printer
// chosen in the print dialog or to a PDF file.
//
// The print job starts with the first output and ends with close() (or the destructor).
#pragma once

#include <QFont>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPrinter;

namespace quorvel::records {

class PrinterText {
public:
    explicit PrinterText(QPrinter& printer);
    ~PrinterText();
    PrinterText(const PrinterText&) = delete;
    PrinterText& operator=(const PrinterText&) = delete;

    // The job's name in the printer queue (and the PDF's title); before the first output.
    void setDocumentTitle(const QString& title);

    // The font of what is written next: a family at a size in points.
    void setFont(const QString& family, double pointSize, bool bold);
    void setBold(bool bold);
    void setStrikeOut(bool strikeOut);

    // Windows-1252 text at the current place of the line; writeLine ends the line.
    void write(std::string_view text);
    void writeLine(std::string_view text = {});
    // UTF-8 text (a file's name) at the current place of the line.
    void writeUtf8(std::string_view text);
    // A form feed: the next line starts a new page.
    void newPage();
    void close();

    // False once the printer could not start or a page could not be added; what is
    // written afterwards is dropped. The message says why.
    bool ok() const { return m_error.isEmpty(); }
    const QString& errorText() const { return m_error; }

    // What was printed, for checks: each line as text, struck-out runs as "_"; the
    // widest line and the page's printable width, both in device pixels; the pages.
    const std::vector<std::string>& transcript() const { return m_transcript; }
    double widestLine() const { return m_widest; }
    double pageWidth() const;
    int pageCount() const { return m_pages; }

private:
    struct Segment {
        QString text;
        QFont font;
        bool strikeOut = false;
    };
    bool begin();
    void flushLine();
    bool startNewPage();

    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    bool m_strikeOut = false;
    std::vector<Segment> m_line;
    std::string m_lineTranscript;
    std::vector<std::string> m_transcript;
    double m_y = 0;
    double m_widest = 0;
    int m_pages = 0;
    bool m_started = false;
    bool m_closed = false;
    QString m_error;
};

}  // namespace quorvel::records
