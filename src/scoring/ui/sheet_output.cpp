// The score sheets' File and Print buttons.
#include "platform/atomic_file.h"
#include "platform/ui/message_box.h"
#include "records/deal_set.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "scoring/ui/score_sheet_form.h"

namespace quorvel::scoring {

// Asks for a target file. Result 0 abandons the save. Result 1 appends the sheet's saved text to
// the file's current bytes. Any other nonzero result writes the sheet text alone in place of the
// file.
void saveSheetText(const SheetText& text, QWidget* parent) {
    const records::SaveTarget target =
        records::ChooseSaveTarget(records::LastFiles.listFile, records::kSaveListFile, parent);
    if (target.result == 0) return;
    std::string bytes;
    if (target.result == 1) {
        Result<std::string> old = platform::readWholeFile(target.path);
        // A read failure shows its message and returns before any write, so a failed read never
        // replaces the old contents.
        if (!old) {
            platform::showMessageBox(platform::BoxKind::Error,
                                     QString::fromStdString(old.error().message), parent);
            return;
        }
        bytes = std::move(old.value());
    }
    bytes += savedSheetText(text);
    // The whole result, old bytes plus the new sheet, goes to the file in a single write call.
    const Status saved = platform::writeFileAtomically(target.path, bytes);
    if (!saved) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(saved.error().message), parent);
    }
}

// Prints the title heading and the header, then each body line marked printed; lines not marked
// printed are skipped.
void printSheetText(const SheetText& text, QWidget* parent) {
    if (!records::RunPrintDialog(parent)) return;
    const records::WaitCursor hourglass;
    records::PrinterText out(records::SharedPrinter());
    const std::string_view indent = records::kPrintIndent;
    records::PrintSheetHeading(out, indent, text.title);
    records::WriteSheetHeader(out, indent);
    for (const SheetLine& line : text.body) {
        if (!line.printed) continue;
        out.write(indent);
        out.write(line.text);
        // A rule above 0 adds that many spaces in strike-out after the text, so a rule of 12 draws
        // a 12-character line.
        if (line.rule > 0) {
            out.setStrikeOut(true);
            out.write(std::string(static_cast<std::size_t>(line.rule), ' '));
            out.setStrikeOut(false);
        }
        out.writeLine();
    }
    records::EndPrintJob(out, parent);
}

}  // namespace quorvel::scoring
