// Makes the installed tournament data: three pairs tournaments (match points, IMPs, Butler)
// and one 3-team match, with the session menus that list them.
//
//   tournament_data <bidsys folder with ACS> <output folder>
//
// Boards come from the dealer with fixed seeds; the field is the engine playing every
// board at several tables, each pair with its own bidding system and aggressiveness and
// each table at its own play level, so that the field's contracts and results vary as a
// club's would. The bidsys folder holds every system the pairs use ("ACS", "ACL" and
// "TOO": the default system, and the manager's Traditional Acol and Two Over One Game
// Force settings generated under those codes). The output is kept in the repository
// (data/tourney); rerun this tool only to change the data.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autoplayer/auto_player.h"
#include "engine/deal_state.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/random_dealer.h"
#include "engine/restricted_deals.h"
#include "field_results.h"
#include "game/bidding_systems.h"
#include "platform/atomic_file.h"
#include "records/record_files.h"
#include "scoring/board_comparison.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;
using tools::FieldLine;
using tools::TableResult;

constexpr int kBoards = 8;

struct TableSettings {
    const char* systemNS;
    const char* systemEW;
    int aggressivenessNS, aggressivenessEW, playLevel;
    std::uint16_t seed1, seed2;  // the engine's sampling seeds at this table
};

// Deals `kBoards` boards from the seeds into the session and writes them as a hand file.
bool dealBoards(int seed1, int seed2, const fs::path& handFile) {
    engine::Engine.deals.DealConditions = engine::openDealConditions();
    engine::ApplyDealChoices(4, 4);
    std::int32_t count = kBoards, s1 = seed1, s2 = seed2, tries = 1;
    if (!engine::GenerateRestrictedDeals(count, s1, s2, tries)) return false;
    state::Glob.CommentLineCount = 0;
    state::Glob.BoardCount = kBoards;
    std::array<int, 32> selected{};
    std::array<int, 32> none{};
    for (int b = 0; b < kBoards; ++b) {
        selected[static_cast<std::size_t>(b)] = 1;
        state::Glob.BoardScoreTable.BoardNumbers[static_cast<std::size_t>(b)] = b + 1;
    }
    return records::WriteHandFile(handFile, selected, state::Glob.BoardScoreTable.BoardNumbers,
                                  none, 0, false)
        .ok();
}

// Every board of the hand file played at one table; [board] results.
bool playTable(const fs::path& work, const TableSettings& t, std::vector<TableResult>& results) {
    autoplayer::AutoSettings settings;
    settings.nsSystem = t.systemNS;
    settings.ewSystem = t.systemEW;
    settings.aggressivenessNS = t.aggressivenessNS;
    settings.aggressivenessEW = t.aggressivenessEW;
    settings.playLevel = t.playLevel;
    autoplayer::AutoPlayer player(settings, work, 0, false);
    if (!player.startUp()) {
        std::fprintf(stderr, "auto player: %s\n", player.errorText().c_str());
        return false;
    }
    // Seeds of its own at every table: the sampled hands of the bidding and the play differ
    // from table to table, as players' judgements do.
    engine::EngineOptions.SeedStart1 = t.seed1;
    engine::EngineOptions.SeedStart2 = t.seed2;
    engine::ResetSeeds();
    const autoplayer::AutoPlayerHooks hooks{[] {}, [] { return false; }, [](const std::string&) {},
                                            [](const std::string&) {}};
    for (int n = 1; n <= player.boardCount(); ++n) {
        if (player.playBoard(n, hooks) != autoplayer::AutoPlayer::Outcome::Played) return false;
        const records::BoardRecord& b = player.lastBoard();
        results.push_back({b.contract, b.declarer, b.tricks, b.nsScore});
    }
    game::FreeBiddingTables();
    return true;
}

// [board][table] results of the field.
bool playField(const fs::path& work, const fs::path& hands, const std::vector<TableSettings>& tables,
               std::vector<std::vector<TableResult>>& field) {
    fs::copy_file(hands, work / "CLOSED.HND", fs::copy_options::overwrite_existing);
    field.assign(kBoards, {});
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::vector<TableResult> results;
        if (!playTable(work, tables[t], results)) return false;
        for (int b = 0; b < kBoards; ++b) field[static_cast<std::size_t>(b)].push_back(results[static_cast<std::size_t>(b)]);
        std::printf("  table %zu played\n", t + 1);
        std::fflush(stdout);
    }
    return true;
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string record(const std::string& mark, const std::string& text) {
    return "      " + std::string(mark.empty() ? " " : mark).insert(0, " ") + text + "\r\n";
}

bool write(const fs::path& path, const std::string& text) {
    const Status written = platform::writeFileAtomically(path, text);
    if (!written) std::fprintf(stderr, "%s\n", written.error().message.c_str());
    return written.ok();
}

// A pairs tournament file from the field's results.
std::string pairsFile(const std::vector<std::vector<TableResult>>& field, int scoring,
                      const std::string& title) {
    const std::size_t tables = field.front().size();
    std::vector<int> datums;
    std::vector<int> ns(tables, 0), ew(tables, 0);
    std::string boards;
    for (std::size_t b = 0; b < field.size(); ++b) {
        const int datum = tools::butlerDatum(field[b]);
        datums.push_back(datum);
        const std::vector<int> points = tools::tablePoints(field[b], scoring, datum);
        for (std::size_t t = 0; t < tables; ++t) {
            ns[t] += points[t];
            ew[t] += scoring == 0 ? 10 * static_cast<int>(tables - 1) - points[t] : -points[t];
        }
        boards += record("#", "Board " + std::to_string(b + 1));
        for (const FieldLine& line : tools::travelLines(field[b], scoring, datum)) {
            const std::string result =
                scoring == 0 ? tools::tenthsText(line.points) : std::to_string(line.points);
            boards += tools::resultLineText(line.result, result, line.tables) + "\r\n";
        }
    }
    std::vector<int> values = datums;
    if (scoring != 2) {
        values = ns;
        values.insert(values.end(), ew.begin(), ew.end());
        std::sort(values.rbegin(), values.rend());
    }
    std::string text = record("=", title);
    text += record("", std::to_string(field.size()) + " boards played at " + std::to_string(tables) +
                           " tables by the computer with several systems and levels.");
    text += "       !" + std::to_string(scoring) + "       " + padded(std::to_string(values.size()), 11) + "\r\n";
    for (std::size_t i = 0; i < values.size(); i += 9) {
        std::string line = "        ";
        for (std::size_t k = i; k < std::min(values.size(), i + 9); ++k) {
            line += padded(scoring == 0 ? tools::tenthsText(values[k]) : std::to_string(values[k]), 6) + "  ";
        }
        text += line + "\r\n";
    }
    return text + boards;
}

// A 3-team match file: tables A and B of each board.
std::string teamFile(const std::vector<std::vector<TableResult>>& field, const std::string& title) {
    std::string text = record("=", title);
    for (std::size_t b = 0; b < field.size(); ++b) {
        const TableResult& a = field[b][0];
        const TableResult& other = field[b][1];
        const int imps = scoring::TeamImps(a.nsScore, other.nsScore);
        text += tools::resultLineText(a, std::to_string(imps), 1, "#" + std::to_string(b + 1)) + "\r\n";
        text += tools::resultLineText(other, std::to_string(-imps), 1) + "\r\n";
    }
    return text;
}

std::string menuFile(const std::string& title, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = record("*", "Session menu of the installed tournaments");
    text += record("", title) + record("", std::to_string(entries.size()));
    for (const auto& [file, name] : entries) text += record("", file) + record("", name);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tournament_data <bidsys folder> <output folder>\n");
        return 2;
    }
    const fs::path bidsys = argv[1];
    const fs::path out = argv[2];
    const fs::path work = fs::temp_directory_path() / "quorvel_tournament_data";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directories(out);
    for (const fs::directory_entry& e : fs::directory_iterator(bidsys)) {
        if (e.is_regular_file()) fs::copy_file(e.path(), work / e.path().filename());
    }
    state::LoadEnglishMessages();

    // Mostly the quickest play level (double dummy), two tables at sampling levels; each
    // pair with its own system and bidding aggressiveness and each table with its own
    // seeds. The field is played once: the three pairs scorings and the team match share
    // its boards.
    const std::vector<TableSettings> tables = {
        {"ACS", "ACL", 1, 3, 0, 101, 7}, {"TOO", "ACS", 2, 4, 0, 202, 11},
        {"ACS", "ACS", 3, 1, 1, 303, 13}, {"ACL", "TOO", 4, 2, 0, 404, 17},
        {"ACS", "TOO", 2, 2, 2, 505, 19}, {"ACL", "ACS", 3, 3, 0, 606, 23}};
    struct Pairs {
        const char* file;
        int scoring;
        const char* title;
    };
    const Pairs pairs[] = {
        {"SPRINGMP", 0, "Spring Pairs - match points"},
        {"SPRINGIM", 1, "Spring Pairs - IMPs"},
        {"SPRINGBU", 2, "Spring Pairs - Butler IMPs"},
    };
    const fs::path hands = work / "FIELD.HND";
    std::vector<std::vector<TableResult>> field;
    if (!dealBoards(4101, 2203, hands) || !playField(work, hands, tables, field)) return 1;
    for (const Pairs& p : pairs) {
        fs::copy_file(hands, out / (std::string(p.file) + ".HND"), fs::copy_options::overwrite_existing);
        if (!write(out / (std::string(p.file) + ".PRS"), pairsFile(field, p.scoring, p.title))) return 1;
    }
    // The team match: the table at the sampling level as table A, the first table as B.
    std::vector<std::vector<TableResult>> teams;
    for (const auto& board : field) teams.push_back({board[2], board[0]});
    fs::copy_file(hands, out / "CUPTEAMS.HND", fs::copy_options::overwrite_existing);
    if (!write(out / "CUPTEAMS.TRS", teamFile(teams, "Club Cup - 3-team match"))) return 1;

    std::vector<std::pair<std::string, std::string>> pairsEntries;
    for (const Pairs& p : pairs) pairsEntries.emplace_back(std::string(p.file) + ".PRS", p.title);
    if (!write(out / "PAIRS.MNU", menuFile("Club pairs tournaments", pairsEntries))) return 1;
    if (!write(out / "TEAMS.MNU", menuFile("Club team matches", {{"CUPTEAMS.TRS", "Club Cup - 3-team match"}}))) return 1;
    fs::remove_all(work);
    return 0;
}
