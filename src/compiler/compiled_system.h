// Reading a compiled bidding system (its ALERT file and bidding tables) for use: every
// table file is checked before anything relies on it, and the first fault is reported
// with the file and the rule index. Shared by the main program, the auto player and the
// viewers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/alert_file.h"
#include "platform/result.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

// Error codes of a refused system (Error::code).
enum class SystemFault {
    AlertFile = 1,     // missing or malformed ALERT file, or a bad table count
    MissingTable,      // a table the ALERT file counts is not there
    ExtraTable,        // a table beyond the count is there
    TooLarge,          // a table file longer than its 40960-byte block
    Truncated,         // not whole 256-byte blocks, or a full table shorter than 40960
    EmptyTable,        // a table without a single rule
    BadCall,           // a record whose call is no call
    OpenGroup,         // the last rule of a table lacks its last-rule mark
    NextTableOutside,  // a link names a table the system does not have
    LinkOutside,       // a link points past the rules of its table
    LinkInsideGroup,   // a link points into the middle of a group
};

struct CompiledSystem {
    AlertFile alert;
    std::vector<state::TableBlock> tables;  // one 40960-byte block per table, zero-padded
    std::vector<int> ruleCounts;           // rules per table, padding excluded
};

// Loads folder/ALERT.<code> and BIDTBL00.<code> up (names found whatever their case).
Result<CompiledSystem> LoadCompiledSystem(const std::filesystem::path& folder,
                                          const std::string& code);

// Loads folder/BIDTBL00.<code> to BIDTBL<count - 1>.<code> and checks them as
// LoadCompiledSystem does: for tables that come without an ALERT file (the user
// generator's).
Result<CompiledSystem> LoadCompiledTables(const std::filesystem::path& folder,
                                          const std::string& code, int count);

// The checks of the loaded blocks; `sizes` are the file sizes. Also used on blocks that
// reach the program another way.
Status checkTables(const std::vector<state::TableBlock>& tables,
                   const std::vector<std::size_t>& sizes, const std::string& code,
                   std::vector<int>* ruleCounts = nullptr);

// The checks that make the tables safe to walk, whatever their file sizes: every table
// ends its last group, every call is a call, and every link lands on the start of a group
// of a table of the system. `faultyTable` receives the table of the first fault.
Status checkTableStructure(const std::vector<state::TableBlock>& tables, const std::string& code,
                           std::vector<int>* ruleCounts = nullptr, int* faultyTable = nullptr);

}  // namespace quorvel::compiler
