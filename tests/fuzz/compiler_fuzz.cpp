// The compiler's readers: rule lines of a module file checked column by column, the
// ALERT file, and bidding tables checked before a program walks them. Whatever the bytes,
// each ends in a result or its reported fault; a rule line read without error has a call.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "compiler/alert_file.h"
#include "compiler/compiled_system.h"
#include "compiler/module_line.h"
#include "compiler/rule_line_parser.h"
#include "fuzz/fuzz_target.h"

namespace quorvel::fuzz {

std::vector<std::string> seedInputs() {
    return {
        "      '02  1 2\r\n         7 0 Seven\r\n        12 3 Twelve\r\n       * comment\r\n",
        "        ** sequence\r\n        1C 0  12-21 ....  3+ .... .... ....\r\n"
        "        P  2\r\n!ABC    1N 0  15-17\r\n        2C 1 * forward\r\n",
    };
}

}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel;
    using namespace quorvel::compiler;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Rule lines, each against the end of an empty auction and a run kept across lines.
    state::TextFileReader lines = state::TextFileReader::fromText(text);
    CallRunState runs;
    const std::vector<std::string> symbols = {paddedSymbol("ABC")};
    for (int n = 0; n < 200 && !lines.atEnd(); ++n) {
        const ModuleLine line = readModuleLine(lines.readLine());
        if (classifyLine(line, symbols) != LineKind::Rule) continue;
        const ParsedRule rule = ParseRuleLine(line, AuctionEnd{}, runs, n % 2 == 0);
        if (rule.errorCount() == 0) FUZZ_CHECK(rule.call != kBadCall);
    }

    // The ALERT file reader on the same bytes, through a file of this run removed at its end.
    struct ScratchFile {
        std::filesystem::path path;
        ~ScratchFile() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    };
    static const ScratchFile alert{std::filesystem::temp_directory_path() /
                                   ("fuzz-alert-" + std::to_string(::getpid()))};
    {
        std::ofstream out(alert.path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    const Result<AlertFile> read = ReadAlertFile(alert.path);
    if (read) {
        FUZZ_CHECK(read.value().tableCount >= 1 && read.value().tableCount <= rules::kMaxTables);
        FUZZ_CHECK(read.value().texts.size() == static_cast<std::size_t>(kAlertEntries));
    }

    // The bytes as one to three bidding tables.
    std::vector<state::TableBlock> tables(1 + size % 3);
    for (std::size_t i = 0; i < size; ++i) {
        tables[i / state::kTableBlockSize % tables.size()][i % state::kTableBlockSize] = data[i];
    }
    std::vector<int> counts;
    if (checkTableStructure(tables, "FZZ", &counts)) FUZZ_CHECK(counts.size() == tables.size());
    return 0;
}
