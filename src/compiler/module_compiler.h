// `CompileModules`: compiles the module files of `ModuleList`, read in order as one text,
// into the bidding tables and the ALERT file of one system. Pass 1 lays out the sequences
// and reserves room for their rule groups; pass 2 checks and packs every rule line and
// resolves the links. Progress, every error and a statistics block go to the log.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "compiler/module_line.h"
#include "compiler/output_file.h"
#include "compiler/rule_table_image.h"
#include "compiler/sequence_table.h"

namespace quorvel::compiler {

inline constexpr int kMaxRulesPerSequence = 500;

// Gauge position 0-100 after each module; the caller repaints its progress dialog.
using ProgressCallback = std::function<void(int gauge)>;

// The compiler's inputs and results, set by the program that runs it before each run.
struct CompileJob {
    // In.
    std::string CurrentSystemCode;       // the files' extension, already normalised
    std::filesystem::path SystemFolder;  // where tables and the ALERT file go
    std::filesystem::path ModuleFolder;  // where the modules and alert.001 are read
    LogFile* GenerationLog = nullptr;    // open, written line by line
    bool SkipAlertFile = false;
    std::vector<std::string> SymbolList;  // five-character symbols; empty in the generator
    std::vector<std::string> ModuleList;  // module file names in compilation order
    int FourNTConvention = 0;             // the ALERT header's two digits
    int KeyCardResponses = 0;
    bool SykTestMode = false;  // adds the length-bound warnings
    ProgressCallback progress;

    // Out.
    // The warning "defined but not refered": sequences no rule leads to. The tables are
    // whole and written; the warning still counts 1 in CompileErrorCount, which fails the
    // manager's generation. The user generator keeps the tables.
    bool UnreferencedSequences = false;
    int CompileErrorCount = 0;
    int CompileIOResult = 0;  // errno of the failed file operation, 0 none
    std::string CompileFailureText;

    // Figures of the statistics block.
    int tableCount = 0;
    int sequenceCount = 0;
    int ruleCount = 0;
    int largestRuleCount = 0;
};

// Owns the work arrays (the sequence table and the 2.6 MB table image), allocated once
// and reused by every compilation of the program run.
class ModuleCompiler {
public:
    ModuleCompiler();

    void CompileModules(CompileJob& job);

    // The image of the last compilation, for tests and tools.
    const RuleTableImage& image() const { return m_image; }
    const SequenceTable& sequences() const { return m_sequences; }

private:
    class Run;

    SequenceTable m_sequences;
    RuleTableImage m_image;
};

}  // namespace quorvel::compiler
