/*
 * Compiles the listed module files into bidding rule tables in two passes over the same files.
 * Pass 1 reads each sequence line, counts the rules under it, resolves forward links, and gives
 * each sequence a table, a first record and a place in the sequence table. Pass 2 reads the files
 * again, packs each rule into that reserved slot, and links a rule's call to the sequence it leads
 * to, marking that sequence as referenced. Only when both passes finish without errors are
 * unreferenced sequences reported, the tables and ALERT file written, stale tables removed and
 * statistics logged. Run holds all per-compilation state; the sequence table and image belong to
 * the ModuleCompiler.
 */
#include "compiler/module_compiler.h"

#include <cerrno>
#include <iomanip>
#include <sstream>

#include "compiler/alert_file.h"
#include "compiler/rule_line_parser.h"
#include "compiler/system_files.h"
#include "platform/file_paths.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

namespace {

const std::string kClosingLine = "      '## End of table.";

// "File  7 (OP.001      ) start."
std::string moduleStartLine(int number, const std::string& name) {
    std::ostringstream out;
    // Names longer than 12 characters are cut and shorter ones are padded with blanks, so the
    // closing parenthesis always falls in the same column.
    std::string padded = name.substr(0, 12);
    padded.resize(12, ' ');
    out << "File " << std::setw(3) << number << " (" << padded << ") start.";
    return out.str();
}

// True only for one to three calls that are all passes. checkUnreferenced never reports such
// sequences.
bool onlyPasses(const std::vector<CallByte>& calls) {
    if (calls.empty() || calls.size() > 3) return false;
    for (const CallByte c : calls) {
        if (c != kCallPass) return false;
    }
    return true;
}

}  // namespace

// The state of one compilation.
class ModuleCompiler::Run {
public:
    // Borrows the owner's sequence table and rule image, so results remain in the ModuleCompiler
    // after the Run ends.
    Run(ModuleCompiler& owner, CompileJob& job)
        : m_seq(owner.m_sequences), m_image(owner.m_image), m_job(job) {}

    void compile();

private:
    void log(const std::string& text) { m_job.GenerationLog->line(text); }
    // A logged message that also counts as a compile error; any error stops compile() before files
    // are written.
    void error(const std::string& text) {
        log(text);
        ++m_job.CompileErrorCount;
    }
    // "USRBID00.DAT line 12: ": the module line being read; empty for the closing line.
    std::string where() const {
        // The closing line is read with line number 0, so its messages carry no file position.
        if (m_lineNumber == 0) return {};
        return m_moduleName + " line " + std::to_string(m_lineNumber) + ": ";
    }
    // A message on the module line being read: where it is with the text, then the line
    // as read.
    void logAtLine(const std::string& text, const ModuleLine& line) {
        log(where() + text);
        log(line.asRead);
    }
    void lineError(const std::string& text, const ModuleLine& line) {
        logAtLine(text, line);
        ++m_job.CompileErrorCount;
    }

    bool runPass(int pass);
    void handleLine(int pass, const ModuleLine& line);
    SequenceCalls readCalls(const ModuleLine& line);

    // Pass 1.
    void layOutSequence(const ModuleLine& line);
    bool closeSequence();
    void layOutForwardLink(const ModuleLine& line);
    void countRule(const ModuleLine& line);
    // Pass 2.
    void startSequence(const ModuleLine& line);
    void packRule(const ModuleLine& line);
    void linkRule(rules::RuleFields& fields, CallByte call, const ModuleLine& line);

    void checkUnreferenced();
    bool writeTables();
    void removeStaleTables();
    void writeAlertFile();
    void writeStatistics();
    // Records the I/O error and the user text in the job for the caller, besides logging it.
    void fail(int err, const std::string& text) {
        m_job.CompileIOResult = err;
        m_job.CompileFailureText = text;
        log(text);
    }

    SequenceTable& m_seq;
    RuleTableImage& m_image;
    CompileJob& m_job;

    // Shared by both passes.
    bool m_fatal = false;
    bool m_haveSequence = false;
    // Zero-based number of the current sequence. Both passes reset it to -1 and count sequences in
    // the same order, so an index means the same sequence in pass 2 as in pass 1.
    int m_index = -1;
    std::string m_seqText;
    std::vector<CallByte> m_calls;
    // Index of the last real sequence, taken before the closing line is handled.
    int m_lastIndex = -1;
    std::string m_moduleName;
    int m_lineNumber = 0;  // of the module being read, from 1; 0 for the closing line
    std::string m_seqWhere;  // where() of the open sequence's "##" line (pass 1)

    // Pass 1: the open sequence and the table being filled.
    int m_ruleCount = 0;
    // Set when the open sequence is a forward link; it then shares m_linkTarget's rules and
    // reserves no records.
    bool m_linked = false;
    SequenceEntry m_linkTarget;
    // Table being filled, and the number of records already reserved in it.
    int m_table = 0;
    int m_reserved = 0;
    // Largest rule count of any single sequence, recorded before clamping.
    int m_largest = 0;
    int m_totalRules = 0;

    // Pass 2.
    int m_placed = 0;
    AuctionEnd m_end;
    CallRunState m_runs;
};

void ModuleCompiler::Run::compile() {
    // Both tables are cleared so nothing from an earlier compilation carries over.
    m_seq.clear();
    m_image.clear();
    for (int pass = 1; pass <= 2; ++pass) {
        // A pass with any error ends the compilation before pass 2 or any file write. The failure
        // text is cleared because those errors are already in the log.
        if (!runPass(pass) || m_job.CompileErrorCount > 0) {
            m_job.CompileFailureText.clear();
            return;
        }
    }
    // Runs after both passes, so its warning does not stop the files that follow from being
    // written.
    checkUnreferenced();
    if (!writeTables()) return;
    removeStaleTables();
    if (!m_job.SkipAlertFile) writeAlertFile();
    writeStatistics();
}

bool ModuleCompiler::Run::runPass(int pass) {
    log("*** Pass " + std::to_string(pass) + " start.***");
    // Per-pass state is reset so that pass 2 sees the sequences from index 0, in the same order as
    // pass 1.
    m_haveSequence = false;
    m_index = -1;
    m_seqText.clear();
    m_seqWhere.clear();
    m_calls.clear();
    const int n = static_cast<int>(m_job.ModuleList.size());
    for (int i = 1; i <= n; ++i) {
        const std::string& name = m_job.ModuleList[static_cast<std::size_t>(i - 1)];
        const std::filesystem::path path = platform::findPath(m_job.ModuleFolder / name);
        std::error_code ec;
        // An empty name or a path that is not a regular file is turned into a not-found result,
        // without opening anything.
        auto file = name.empty() || !std::filesystem::is_regular_file(path, ec)
                        ? Result<state::TextFileReader>(Error{ENOENT, "", 0})
                        : state::TextFileReader::open(path);
        if (!file) {
            error("File " + folderText(m_job.ModuleFolder) + name + " not found.");
            return false;
        }
        log(moduleStartLine(i, name));
        m_moduleName = name;
        m_lineNumber = 0;
        while (!file.value().atEnd()) {
            ++m_lineNumber;
            handleLine(pass, readModuleLine(file.value().readLine()));
            if (m_fatal) {
                ++m_job.CompileErrorCount;
                return false;
            }
        }
        // Progress runs from 0 to 47 in pass 1 and from 47 to 97 in pass 2. For example, with 4
        // modules, the second gives 23 in pass 1 and 72 in pass 2.
        if (m_job.progress) m_job.progress(pass == 1 ? i * 47 / n : 47 + i * 50 / n);
    }
    m_lastIndex = m_index;
    m_lineNumber = 0;
    // After the last module, the closing line goes through handleLine like any module line. When
    // it is classified as a sequence, it closes the last real sequence.
    handleLine(pass, readModuleLine(kClosingLine));
    if (m_fatal) ++m_job.CompileErrorCount;
    return !m_fatal;
}

void ModuleCompiler::Run::handleLine(int pass, const ModuleLine& line) {
    // Lines are classified against the job's symbol list, so conditioned lines can be skipped the
    // same way in both passes.
    switch (classifyLine(line, m_job.SymbolList)) {
        case LineKind::Skipped:
            return;
        case LineKind::Sequence:
            pass == 1 ? layOutSequence(line) : startSequence(line);
            return;
        case LineKind::ForwardLink:
            // Forward links matter only in pass 1: the entry copied there already carries the
            // target's records.
            if (pass == 1) layOutForwardLink(line);
            return;
        case LineKind::Rule:
            pass == 1 ? countRule(line) : packRule(line);
            return;
    }
}

SequenceCalls ModuleCompiler::Run::readCalls(const ModuleLine& line) {
    SequenceCalls calls = ReadSequenceCalls(line.columns);
    if (calls.bad) lineError("Bid seq. error: ", line);
    return calls;
}

void ModuleCompiler::Run::layOutSequence(const ModuleLine& line) {
    // The text of the sequence being closed is kept so the "without rules" message can name it
    // after m_seqText changes.
    const std::string closedText = m_seqText;
    m_seqText = line.asRead.substr(7);
    const SequenceCalls next = readCalls(line);
    if (!m_haveSequence) {
        m_haveSequence = true;
        m_index = 0;
    } else {
        // A sequence with neither rules nor a forward link is reported, but it is still closed and
        // stored.
        if (!m_linked && m_ruleCount == 0) {
            error(m_seqWhere + "Sequence without rules: " + closedText);
        }
        if (!closeSequence()) return;
    }
    // The position is saved now so that closeSequence's rule-count message points at this "##"
    // line, not the line that closes it.
    m_seqWhere = where();
    m_calls = next.calls;
    m_ruleCount = 0;
    m_linked = false;
    // Only sequences that are already closed are in m_seq, so this detects a repeat of any earlier
    // sequence.
    if (m_seq.find(m_calls) >= 0) lineError("Duplicate seq: ", line);
}

// Stores the open sequence and places its group; false on a fatal limit.
bool ModuleCompiler::Run::closeSequence() {
    // The limit is checked on the index of the sequence being stored, so index kLastSequenceIndex
    // is the last one accepted.
    if (m_index > kLastSequenceIndex) {
        log("Number of bidding sequences exceeds " + std::to_string(kLastSequenceIndex + 1));
        m_fatal = true;
        return false;
    }
    SequenceEntry entry;
    if (!m_linked) {
        // A group that does not fit in what is left of the current table starts a new table at
        // record 0. That table's count is set to full. For example, if 5 records remain and the
        // group has 8 rules, the 8 rules go to the next table.
        if (m_reserved + m_ruleCount > rules::kRulesPerTable) {
            if (m_table + 1 >= rules::kMaxTables) {
                log("Number of segment blocks exceeds " + std::to_string(rules::kMaxTables));
                m_fatal = true;
                return false;
            }
            m_image.counts[static_cast<std::size_t>(m_table)] = rules::kRulesPerTable;
            ++m_table;
            m_reserved = 0;
        }
        // Clamped so that a single group larger than a table cannot record a count above
        // kRulesPerTable.
        m_image.counts[static_cast<std::size_t>(m_table)] =
            static_cast<std::uint16_t>(std::min(m_reserved + m_ruleCount, rules::kRulesPerTable));
    }
    if (m_seq.callBytesUsed() + m_calls.size() > kCallAreaSize) {
        log("Bidding sequence area overflow.");
        m_fatal = true;
        return false;
    }
    m_largest = std::max(m_largest, m_ruleCount);
    // The error is counted, and the group is cut to the maximum before records are reserved;
    // m_largest already holds the real count for the statistics.
    if (m_ruleCount > kMaxRulesPerSequence) {
        error(m_seqWhere + "Number of rules per one bid exceeds " +
              std::to_string(kMaxRulesPerSequence));
        m_ruleCount = kMaxRulesPerSequence;
    }
    // A forward link copies the target's count, first record and table, so both sequences lead to
    // the same rules.
    if (m_linked) {
        entry = m_linkTarget;
    } else {
        entry.ruleCount = static_cast<std::uint16_t>(m_ruleCount);
        entry.firstRecord = static_cast<std::uint32_t>(m_reserved);
        entry.tableByte = static_cast<std::uint8_t>(m_table);
        m_reserved += m_ruleCount;
        m_totalRules += m_ruleCount;
    }
    // The low six bits carry the table number. Each entry starts with the referenced bit clear;
    // pass 2's linkRule sets it.
    entry.tableByte &= static_cast<std::uint8_t>(~kReferencedBit);
    m_seq.append(m_calls, entry);
    ++m_index;
    return true;
}

void ModuleCompiler::Run::layOutForwardLink(const ModuleLine& line) {
    const SequenceCalls target = readCalls(line);
    if (!m_haveSequence) {
        lineError("No sequence before link: ", line);
        return;
    }
    // A link must be the only content of its sequence, so rules before it, or a second link, are
    // errors.
    if (m_linked || m_ruleCount > 0) lineError("Rules under forward link: " + m_seqText, line);
    // The target must be a sequence that appears earlier in the files, because only closed
    // sequences are in m_seq.
    const int found = m_seq.find(target.calls);
    if (found >= 0) {
        m_linkTarget = m_seq[found];
    } else {
        lineError("Forward link not found: " + m_seqText, line);
    }
    m_linked = true;
}

void ModuleCompiler::Run::countRule(const ModuleLine& line) {
    if (!m_haveSequence) {
        lineError("No sequence before rule: ", line);
        return;
    }
    if (m_linked) lineError("Rules under forward link: " + m_seqText, line);
    // Rules are counted even under a link; the error above already stops the compilation.
    ++m_ruleCount;
}

void ModuleCompiler::Run::startSequence(const ModuleLine& line) {
    // Matches the index pass 1 gave this sequence, because both passes start at -1 and meet the
    // same sequence lines.
    ++m_index;
    m_seqText = line.asRead.substr(7);
    m_placed = 0;
    m_runs.reset();
    m_calls = ReadSequenceCalls(line.columns).calls;
    // The auction end and the reset run state are what ParseRuleLine checks each rule's call
    // against.
    m_end = analyseSequence(m_calls);
}

void ModuleCompiler::Run::packRule(const ModuleLine& line) {
    ParsedRule parsed = ParseRuleLine(line, m_end, m_runs, m_job.SykTestMode);
    for (const RuleMessage& message : parsed.messages) logAtLine(message.text + m_seqText, line);
    // Parse errors are counted here, so packing continues for the rest of the pass and every error
    // gets logged.
    m_job.CompileErrorCount += parsed.errorCount();

    if (m_index < 0 || m_index >= m_seq.size()) return;  // pass 1 refused such a line
    const SequenceEntry& entry = m_seq[m_index];
    ++m_placed;
    // Marks the group's last rule. For example, in a group of 3, only the third rule gets
    // LastOfGroup set.
    parsed.fields.LastOfGroup = m_placed == entry.ruleCount;
    // Modes 0 and 1 continue the auction, so their rule needs the record of the sequence its call
    // leads to.
    if (parsed.fields.RuleMode <= 1 && parsed.call != kBadCall) {
        linkRule(parsed.fields, parsed.call, line);
    }
    const int record = static_cast<int>(entry.firstRecord) + m_placed - 1;
    // Rules beyond the clamped group count, or past the end of a table, are not stored.
    if (m_placed <= entry.ruleCount && record < rules::kRulesPerTable) {
        m_image.store(entry.tableByte & 0x3F, record, rules::packRule(parsed.fields));
    }
}

void ModuleCompiler::Run::linkRule(rules::RuleFields& fields, CallByte call,
                                   const ModuleLine& line) {
    // The next sequence is the current calls plus the rule's call. In mode 1, a pass is appended
    // as well.
    std::vector<CallByte> target = m_calls;
    target.push_back(call);
    if (fields.RuleMode == 1) target.push_back(kCallPass);
    const int found = m_seq.find(target);
    if (found < 0) {
        lineError("Next bid not found: " + m_seqText, line);
        return;
    }
    SequenceEntry& linked = m_seq[found];
    // The rule keeps the target's first record and table number; the target is flagged so
    // checkUnreferenced skips it.
    fields.link = static_cast<std::uint16_t>(linked.firstRecord);
    fields.nextTable = static_cast<std::uint8_t>(linked.tableByte & 0x3F);
    linked.tableByte |= kReferencedBit;
}

void ModuleCompiler::Run::checkUnreferenced() {
    bool reported = false;
    // Starts at index 1, so the first sequence is never reported.
    for (int i = 1; i <= m_lastIndex; ++i) {
        const std::vector<CallByte> calls = m_seq.calls(i);
        if ((m_seq[i].tableByte & kReferencedBit) != 0 || onlyPasses(calls)) continue;
        if (!reported) {
            // The count is set to 1 rather than increased, and the job is flagged so the caller
            // can tell this warning apart from other errors.
            m_job.CompileErrorCount = 1;
            m_job.UnreferencedSequences = true;
            log("Warning      : Following bidding sequences are defined but not refered.");
            reported = true;
        }
        log("## " + callListText(calls));
    }
}

bool ModuleCompiler::Run::writeTables() {
    // m_table is zero-based, so the table count is one more than the last table used.
    const int tables = m_table + 1;
    m_job.tableCount = tables;
    log(std::to_string(tables) + " Bidding Rule Table files will be created.");
    for (int t = 0; t < tables; ++t) {
        const std::string name = tableFileName(t, m_job.CurrentSystemCode);
        // Each file holds only the records counted for its table, not a full table.
        const std::size_t bytes =
            m_image.counts[static_cast<std::size_t>(t)] * rules::kRuleRecordSize;
        if (const auto failure = WriteBidTable(m_image, t, bytes, m_job.SystemFolder, name)) {
            fail(failure->err, failure->atOpen ? "File " + folderText(m_job.SystemFolder) + name +
                                                     " could not be opened."
                                               : writeFailureText(failure->err));
            return false;
        }
        log(name + " has been created.");
    }
    return true;
}

// Tables of an earlier, larger compilation of the same code would contradict the new
// ALERT file's count; they are never read, so they go.
void ModuleCompiler::Run::removeStaleTables() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_job.SystemFolder, ec)) {
        const std::string name = entry.path().filename().string();
        // Only table numbers from the new count up to kMaxTables-1 are removed; names are compared
        // ignoring case. Removal errors go to ec and are ignored.
        for (int t = m_job.tableCount; t < rules::kMaxTables; ++t) {
            if (platform::sameNameIgnoringCase(name, tableFileName(t, m_job.CurrentSystemCode)) &&
                injectedFault(FileOp::Remove, entry.path()) == 0) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
    }
}

void ModuleCompiler::Run::writeAlertFile() {
    const std::string name = alertFileName(m_job.CurrentSystemCode);
    std::vector<std::string> lines = {
        alertHeaderLine(m_job.tableCount, m_job.FourNTConvention, m_job.KeyCardResponses)};
    const std::filesystem::path sourcePath = m_job.ModuleFolder / "alert.001";
    auto source = state::TextFileReader::open(sourcePath);
    if (source) {
        while (!source.value().atEnd()) lines.push_back(source.value().readLine());
        // A line the programs would refuse in the ALERT file is reported where the user
        // can mend it: in alert.001, by its line there.
        const std::vector<std::string> entries(lines.begin() + 1, lines.end());
        if (const Status checked = CheckAlertEntries(entries, sourcePath); !checked) {
            m_job.CompileFailureText = checked.error().message;
            log(m_job.CompileFailureText);
            // The error line counts from 1 within the alert.001 entries, which excludes the header
            // line.
            log(entries[static_cast<std::size_t>(checked.error().line - 1)]);
            ++m_job.CompileErrorCount;
            return;
        }
    }
    // The file is written even when alert.001 could not be opened, with only the header line; the
    // missing source is reported after that.
    if (const auto failure = writeCanonicalFile(m_job.SystemFolder, name, joinLines(lines))) {
        const Error e = writeError(*failure, name);
        fail(e.code, e.message);
        ++m_job.CompileErrorCount;
        return;
    }
    if (!source) {
        // ENOENT stands in when the open failure carries no error code.
        fail(source.error().code != 0 ? source.error().code : ENOENT, "File alert.001 not found.");
        ++m_job.CompileErrorCount;
        return;
    }
    log("ALEART." + m_job.CurrentSystemCode + " has been created.");
}

void ModuleCompiler::Run::writeStatistics() {
    const int sequences = m_lastIndex + 1;
    const int rules = m_totalRules;
    m_job.sequenceCount = sequences;
    m_job.ruleCount = rules;
    m_job.largestRuleCount = m_largest;
    log("");
    log("Number of Bidding Rule Table files  : " + std::to_string(m_job.tableCount) + " (max " +
        std::to_string(rules::kMaxTables) + ")");
    log("Number of bidding sequences         : " + std::to_string(sequences) + " (max " +
        std::to_string(kLastSequenceIndex) + ")");
    log("Number of bidding rules             : " + std::to_string(rules) + " (max " +
        std::to_string(kCallAreaSize) + ")");
    // The average is truncated to one decimal. For example, 25 rules over 4 sequences give 6 and
    // (1*10)/4 = 2, logged as "6.2".
    const int whole = sequences > 0 ? rules / sequences : 0;
    const int tenth = sequences > 0 ? (rules % sequences) * 10 / sequences : 0;
    log("Average number of rules per one bid : " + std::to_string(whole) + "." +
        std::to_string(tenth));
    log("Maximum number of rules per one bid : " + std::to_string(m_largest) + " (max " +
        std::to_string(kMaxRulesPerSequence) + ")");
}

ModuleCompiler::ModuleCompiler() = default;

void ModuleCompiler::CompileModules(CompileJob& job) {
    LogFile fallback = LogFile::inMemory();
    // Without a log from the caller, messages go to an in-memory log for this call only.
    if (job.GenerationLog == nullptr) job.GenerationLog = &fallback;
    Run(*this, job).compile();
    // The pointer is reset so the job does not keep the address of the local log after it is
    // destroyed.
    if (job.GenerationLog == &fallback) job.GenerationLog = nullptr;
}

}  // namespace quorvel::compiler
