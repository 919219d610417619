/*
 * Loads and validates compiled systems. LoadCompiledSystem reads the ALERT file, refuses any table
 * file numbered at or beyond its count, then calls LoadCompiledTables. That function reads each
 * BIDTBL file into a fixed block and records its size. checkTables then checks those sizes before
 * checkTableStructure checks the contents in two passes. The first pass counts the used rules of
 * every table and checks that the last group is closed. The second validates links, which needs
 * every table's count. Each fault uses a SystemFault value as its code and 0 as its line.
 */
#include "compiler/compiled_system.h"

#include <fstream>

#include "compiler/system_files.h"
#include "platform/file_paths.h"
#include "rules/bidding_rule_record.h"

namespace quorvel::compiler {

namespace {

constexpr std::size_t kBlockSize = 256;

Error fault(SystemFault kind, const std::string& text) {
    return Error{static_cast<int>(kind), text, 0};
}

rules::BiddingRuleRecord recordAt(const state::TableBlock& block, int index) {
    return rules::BiddingRuleRecord::fromBytes(block.data() + static_cast<std::size_t>(index) *
                                                                  rules::kRuleRecordSize);
}

// Rules before the zero padding at the end of a table.
int usedRules(const state::TableBlock& block) {
    // Trailing all-zero records are treated as padding. Example: records 0-9 nonzero and the rest
    // zero gives 10.
    int used = rules::kRulesPerTable;
    while (used > 0 && recordAt(block, used - 1).isZero()) --used;
    return used;
}

bool startsGroup(const state::TableBlock& block, int index) {
    // A group begins at index 0 or right after a record carrying the last-of-group mark.
    return index == 0 || recordAt(block, index - 1).LastOfGroup();
}

Status checkLinks(const std::vector<state::TableBlock>& tables, const std::vector<int>& used, int t,
                  const std::string& code) {
    const std::string name = tableFileName(t, code);
    for (int i = 0; i < used[static_cast<std::size_t>(t)]; ++i) {
        const rules::BiddingRuleRecord r = recordAt(tables[static_cast<std::size_t>(t)], i);
        const std::string where = name + ", rule " + std::to_string(i) + ": ";
        if (!rules::isValidRuleCall(r))
            return fault(SystemFault::BadCall, where + "the call is no call.");
        // Only rules of mode 0 or 1 have their next table and link checked; the call check above
        // applies to every used rule.
        if (r.RuleMode() > 1) continue;
        const unsigned next = r.nextTable();
        if (next >= tables.size()) {
            return fault(SystemFault::NextTableOutside,
                         where + "next table " + std::to_string(next) + " is not among the " +
                             std::to_string(tables.size()) + " tables.");
        }
        // `used` already holds the counts of all tables, so links into later tables can be checked
        // too.
        const int target = used[next];
        if (static_cast<int>(r.link()) >= target) {
            return fault(SystemFault::LinkOutside, where + "link " + std::to_string(r.link()) +
                                                       " lies past the " + std::to_string(target) +
                                                       " rules of table " + std::to_string(next) +
                                                       ".");
        }
        // Example: link 5 is accepted only when record 4 of the next table carries the
        // last-of-group mark.
        if (!startsGroup(tables[next], static_cast<int>(r.link()))) {
            return fault(SystemFault::LinkInsideGroup, where + "link " + std::to_string(r.link()) +
                                                           " does not start a group of table " +
                                                           std::to_string(next) + ".");
        }
    }
    return success();
}

}  // namespace

Status checkTables(const std::vector<state::TableBlock>& tables,
                   const std::vector<std::size_t>& sizes, const std::string& code,
                   std::vector<int>* ruleCounts) {
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::string name = tableFileName(static_cast<int>(t), code);
        const std::size_t size = sizes[t];
        if (size > rules::kTableBytes) {
            return fault(SystemFault::TooLarge, name + " is longer than 40960 bytes.");
        }
        // A zero-length file is reported as truncated, not as empty.
        if (size % kBlockSize != 0 || size == 0) {
            return fault(SystemFault::Truncated, name + " is truncated: " + std::to_string(size) +
                                                     " bytes are not whole 256-byte blocks.");
        }
        // Every table except the last must be exactly 40960 bytes; the last may be any positive
        // multiple of 256 up to that, such as 2560.
        if (t + 1 < tables.size() && size != rules::kTableBytes) {
            return fault(SystemFault::Truncated,
                         name + " is truncated: " + std::to_string(size) +
                             " bytes where a table before the last has 40960.");
        }
    }
    return checkTableStructure(tables, code, ruleCounts);
}

Status checkTableStructure(const std::vector<state::TableBlock>& tables, const std::string& code,
                           std::vector<int>* ruleCounts, int* faultyTable) {
    std::vector<int> used;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::string name = tableFileName(static_cast<int>(t), code);
        // `faultyTable` is set before each table is checked, so an early return leaves it naming
        // the failing table; success sets it to -1.
        if (faultyTable) *faultyTable = static_cast<int>(t);
        const int count = usedRules(tables[t]);
        // The empty check must come first, because the group check reads record count - 1.
        if (count == 0) return fault(SystemFault::EmptyTable, name + " holds no rule.");
        if (!recordAt(tables[t], count - 1).LastOfGroup()) {
            return fault(SystemFault::OpenGroup, name + ", rule " + std::to_string(count - 1) +
                                                     ": the group has no last-rule mark.");
        }
        // Counts are gathered in this first pass because checkLinks reads the counts of other
        // tables.
        used.push_back(count);
    }
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (faultyTable) *faultyTable = static_cast<int>(t);
        if (Status s = checkLinks(tables, used, static_cast<int>(t), code); !s) return s;
    }
    if (faultyTable) *faultyTable = -1;
    if (ruleCounts) *ruleCounts = used;
    return success();
}

Result<CompiledSystem> LoadCompiledSystem(const std::filesystem::path& folder,
                                          const std::string& code) {
    auto alert = ReadAlertFile(platform::findPath(folder / alertFileName(code)));
    if (!alert) return fault(SystemFault::AlertFile, alert.error().message);
    CompiledSystem system;
    system.alert = std::move(alert.value());
    const int count = system.alert.tableCount;

    std::error_code ec;
    // Because of the error_code overload, a folder that cannot be listed ends the loop instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Every file name is compared, ignoring case, against each table number from the count up
        // to 63.
        for (int t = count; t < rules::kMaxTables; ++t) {
            if (platform::sameNameIgnoringCase(name, tableFileName(t, code))) {
                return fault(SystemFault::ExtraTable, name + " is there although " +
                                                          alertFileName(code) + " counts " +
                                                          std::to_string(count) + " tables.");
            }
        }
    }

    auto tables = LoadCompiledTables(folder, code, count);
    if (!tables) return tables.error();
    system.tables = std::move(tables.value().tables);
    system.ruleCounts = std::move(tables.value().ruleCounts);
    return system;
}

Result<CompiledSystem> LoadCompiledTables(const std::filesystem::path& folder,
                                          const std::string& code, int count) {
    CompiledSystem system;
    std::error_code ec;
    system.tables.resize(static_cast<std::size_t>(count));
    std::vector<std::size_t> sizes;
    for (int t = 0; t < count; ++t) {
        const std::string name = tableFileName(t, code);
        const std::filesystem::path path = platform::findPath(folder / name);
        std::ifstream in(path, std::ios::binary);
        if (!in || !std::filesystem::is_regular_file(path, ec)) {
            return fault(SystemFault::MissingTable, name + " is missing; " + alertFileName(code) +
                                                        " counts " + std::to_string(count) +
                                                        " tables.");
        }
        state::TableBlock& block = system.tables[static_cast<std::size_t>(t)];
        in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
        std::size_t size = static_cast<std::size_t>(in.gcount());
        // When the block fills and a further byte remains, the size is set one past 40960, so
        // checkTables reports TooLarge without reading the rest of the file.
        if (size == block.size() && in.peek() != std::char_traits<char>::eof())
            size = rules::kTableBytes + 1;
        sizes.push_back(size);
    }
    if (Status s = checkTables(system.tables, sizes, code, &system.ruleCounts); !s)
        return s.error();
    return system;
}

}  // namespace quorvel::compiler
