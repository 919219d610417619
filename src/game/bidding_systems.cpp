// The bidding-system loaders. Files are read into staging memory first and checked with
// the compiled-system reader's checks (every group closed, every link and table number
// inside the system), so that a bad file leaves the loaded systems as they were and the
// engine never walks a table that could lead it outside its block.
#include "game/bidding_systems.h"

#include <new>
#include <optional>
#include <vector>

#include "compiler/alert_file.h"
#include "compiler/compiled_system.h"
#include "compiler/staged_files.h"
#include "compiler/system_files.h"
#include "engine/engine_state.h"
#include "platform/file_paths.h"
#include "platform/message_loop.h"
#include "platform/text_codec.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::game {

namespace {

constexpr int kRecordBytes = 128;  // table files are read in whole records of this size
constexpr std::size_t kTitleColumn = 21;
constexpr std::size_t kTitleWidth = 234;  // columns 21-254

constexpr char kMemoryError[] = "Memory allocate error.";

std::string bidsysPath(const std::string& name) {
    return DataFolders.BidsysFolder + name;
}

Error notFound(const std::string& path) {
    return Error{9, "Error: " + path + "  file not found.", 0};
}

Error formatError(const std::string& path, const std::string& detail = {}) {
    return Error{
        7, "Error: " + path + "  file format error." + (detail.empty() ? "" : " (" + detail + ")"),
        0};
}

void failStartup(int flag, const std::string& text) {
    Glob.StartupError = flag;
    Glob.StartupErrorText = text;
}

void moveGauge(const BiddingSystemHooks& hooks, int position) {
    if (hooks.gauge) hooks.gauge(position);
}

// Files of the system are named by its code; a code that could name anything else (a
// "/", a blank) finds no file.
bool usableCode(const std::string& code) {
    return compiler::NormaliseSystemCode(code).ok();
}

platform::Codepage textCodepage() {
    return Config.Language == 1 ? platform::Codepage::ShiftJis : platform::Codepage::Windows1252;
}

// The ALERT file of `code`, with the loaders' two error texts.
Result<compiler::AlertFile> readAlertFile(const std::string& code) {
    const std::string path = bidsysPath(compiler::alertFileName(code));
    if (!usableCode(code)) return notFound(path);
    auto alert = compiler::ReadAlertFile(platform::findPath(path));
    if (!alert) return alert.error().code == 9 ? notFound(path) : formatError(path);
    return alert;
}

// Line 5, columns 21-254, of the convention-card file; nothing when the file is missing.
std::optional<std::string> readSystemTitle(const std::string& code) {
    if (!usableCode(code)) return std::nullopt;
    auto file = state::TextFileReader::open(
        platform::findPath(bidsysPath(compiler::conventionFileName(code))));
    if (!file) return std::nullopt;
    for (int line = 1; line < 5; ++line) file.value().readLine();
    const std::string line = state::ExpandTabs(file.value().readLine());
    if (line.size() < kTitleColumn) return std::string{};
    return platform::decodeText(line.substr(kTitleColumn - 1, kTitleWidth), textCodepage());
}

// The table count of `code` from the first record of its ALERT file (columns 8-9, or
// column 8 alone when column 9 is blank); a count outside 1-64 is a format error.
Result<int> readTableCount(const std::string& code) {
    const std::string path = bidsysPath(compiler::alertFileName(code));
    if (!usableCode(code)) return notFound(path);
    auto file = state::TextFileReader::open(platform::findPath(path));
    if (!file) return notFound(path);
    const state::MarkedRecord header = state::ReadMarkedRecord(file.value());
    const std::string text = header.text + "  ";
    const std::string digits =
        text[0] == ' ' ? std::string(1, header.mark) : header.mark + text.substr(0, 1);
    int count = 0;
    for (const char c : digits) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return formatError(path);
        count = count * 10 + (c - '0');
    }
    if (header.mark == '*' || count < 1 || count > state::kMaxBiddingTables)
        return formatError(path);
    return count;
}

bool blocksAllocated(int side, int count) {
    if (!Glob.CurrentTableBlocks[side]) return false;
    for (int n = 0; n < count; ++n) {
        if (!Glob.TableBlocks[side][n]) return false;
    }
    return true;
}

// `count` table blocks on each side, those missing allocated; LargestTableCount grows to
// `count`. False, with the start-up error set, when memory runs out.
bool allocateBlocks(int count) {
    try {
        for (int side = 0; side < 2; ++side) {
            for (int n = 0; n < count; ++n) {
                if (!Glob.TableBlocks[side][n])
                    Glob.TableBlocks[side][n] = std::make_unique<state::TableBlock>();
            }
        }
    } catch (const std::bad_alloc&) {
        failStartup(1, kMemoryError);
        return false;
    }
    Glob.LargestTableCount = std::max(Glob.LargestTableCount, count);
    return true;
}

void commitAlertTexts(int side, const compiler::AlertFile& alert) {
    for (int entry = 0; entry < compiler::kAlertEntries; ++entry) {
        for (int line = 0; line < compiler::kAlertLines; ++line) {
            Glob.AlertTexts[side][line][entry] =
                platform::decodeText(alert.texts[entry][line], textCodepage());
        }
    }
    Glob.AlertFileDigits[side] = alert.fourNTConvention;
    Glob.AlertFileDigits[2 + side] = alert.keyCardResponses;
}

void showWaiting(const BiddingSystemHooks& hooks, const std::string& text) {
    if (hooks.waiting) {
        hooks.waiting(text);
        return;
    }
    state::setStatusText(text);
    if (text.empty()) return;
    ++Glob.BusyFlag;
    platform::processMessages();
    --Glob.BusyFlag;
}

}  // namespace

void AwaitGenerations(const BiddingSystemHooks& hooks) {
    if (DataFolders.BidsysFolder.empty()) return;
    bool waited = false;
    (void)compiler::RecoverStagedFilesWhenIdle(DataFolders.BidsysFolder, kGenerationWaitLimit,
                                               [&] {
                                                   waited = true;
                                                   showWaiting(hooks, kGenerationWaitText);
                                               });
    if (waited) showWaiting(hooks, "");
}

void AllocBiddingTables(const BiddingSystemHooks& hooks) {
    moveGauge(hooks, 10);
    failStartup(0, {});
    AwaitGenerations(hooks);
    try {
        for (int side = 0; side < 2; ++side) {
            if (!Glob.CurrentTableBlocks[side]) {
                Glob.CurrentTableBlocks[side] = std::make_unique<state::TableBlock>();
            }
            engine::Engine.auction.CurrentTablePointers[side] =
                Glob.CurrentTableBlocks[side]->data();
        }
    } catch (const std::bad_alloc&) {
        failStartup(1, kMemoryError);
        return;
    }

    std::array<int, 4> counts{};
    for (int system = 0; system < 4; ++system) {
        const std::string& code = Glob.SystemCodes[system];
        if (system >= 2 && code.empty()) continue;
        auto count = readTableCount(code);
        if (!count) {
            failStartup(1, count.error().message);
            return;
        }
        counts[system] = count.value();
    }
    Glob.TableCounts = counts;
    Glob.LargestTableCount = 0;
    if (!allocateBlocks(*std::max_element(counts.begin(), counts.end()))) return;
    moveGauge(hooks, 20);
}

Status LoadSideTables(int side, const std::string& code, int count) {
    if (side < 0 || side > 1 || count < 0 || count > Glob.LargestTableCount ||
        !blocksAllocated(side, count)) {
        return Error{12, kMemoryError, 0};
    }
    std::vector<state::TableBlock> staged(static_cast<std::size_t>(count));
    std::optional<Error> missing;
    for (int n = 0; n < count; ++n) {
        const std::string path = bidsysPath(compiler::tableFileName(n, code));
        if (!usableCode(code)) {
            missing = notFound(path);
            continue;
        }
        if (Status loaded = state::LoadTableFile(path, staged[n]); !loaded) {
            // A missing table does not stop the others; the last one missing is reported.
            if (loaded.error().code != 9) return loaded.error();
            missing = loaded.error();
        }
    }
    if (missing) return *missing;

    int faulty = -1;
    if (Status checked = compiler::checkTableStructure(staged, code, nullptr, &faulty); !checked) {
        return formatError(bidsysPath(compiler::tableFileName(std::max(faulty, 0), code)),
                           checked.error().message);
    }
    for (int n = 0; n < count; ++n) *Glob.TableBlocks[side][n] = staged[n];
    return success();
}

void LoadBiddingSystems(const BiddingSystemHooks& hooks) {
    failStartup(0, {});
    AwaitGenerations(hooks);
    std::array<compiler::AlertFile, 2> alerts;
    std::array<int, 2> counts{};
    for (int side = 0; side < 2; ++side) {
        auto alert = readAlertFile(Glob.SystemCodes[side]);
        if (!alert) {
            failStartup(alert.error().code == 9 ? 1 : -1, alert.error().message);
            return;
        }
        alerts[side] = std::move(alert.value());
        // The count is read again: a system loaded after start-up (the robot pipe's) may
        // have another number of tables than the one it replaces.
        auto count = readTableCount(Glob.SystemCodes[side]);
        if (!count) {
            failStartup(1, count.error().message);
            return;
        }
        counts[side] = count.value();
    }
    if (!allocateBlocks(std::max(counts[0], counts[1]))) return;

    // A missing convention-card file costs the side its title only: the tables are still
    // loaded, so that they are never used unloaded.
    std::array<std::string, 2> titles;
    for (int side = 0; side < 2; ++side) {
        const std::string& code = Glob.SystemCodes[side];
        if (auto title = readSystemTitle(code)) {
            titles[side] = *title;
        } else if (hooks.conventionFileMissing) {
            hooks.conventionFileMissing(
                notFound(bidsysPath(compiler::conventionFileName(code))).message);
        }
    }

    for (int side = 0; side < 2; ++side) {
        if (Status loaded = LoadSideTables(side, Glob.SystemCodes[side], counts[side]); !loaded) {
            failStartup(1, loaded.error().message);
            continue;
        }
        Glob.TableCounts[side] = counts[side];
        commitAlertTexts(side, alerts[side]);
        Glob.SystemTitles[side] = titles[side];
    }
}

void FreeBiddingTables() {
    for (auto& side : Glob.TableBlocks) {
        for (auto& block : side) block.reset();
    }
    for (auto& block : Glob.CurrentTableBlocks) block.reset();
    engine::Engine.auction.CurrentTablePointers = {nullptr, nullptr};
}

}  // namespace quorvel::game
