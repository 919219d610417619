// Result lines of the tournament files and results logs (.TRS, .PRS, .TLG, .PLG) and board
// lines of LASTSESS.2LG: each line is read as a result that can be, or refused with its
// reason; a line read, written again as the logs write it, reads back the same, also by the
// stricter reading of a results log.
#include "fuzz/fuzz_target.h"
#include "game/session_logs.h"
#include "game/tournaments.h"
#include "state/contract_score.h"
#include "state/qvglob.h"
#include "state/text_routines.h"

namespace quorvel::fuzz {

std::vector<std::string> seedInputs() {
    return {"       !x\r\n       #1\t3NT \tS\t3\t400\t\t12.5\t2*\r\n       #2\t****\r\n"
            "       #3\tP.O.\t\t\t\t\t6\t3\r\n\t\t4SX\tW\t-2\t\t300\t-7\t1\r\n",
            " 8 IMPs          \r\n4S   1  4   420     3N   0  3   400\r\n"
            "6NX  2-11  3200     P.O. 5  0     0\r\n     4  0     0     P.O. 5  0     0\r\n"};
}

}  // namespace quorvel::fuzz

namespace {

using namespace quorvel;

// The first board line of a log the writer made: the line after its heading.
std::string firstBoardLine(const std::string& log) {
    const std::size_t start = log.find("\r\n") + 2;
    return log.substr(start, log.find("\r\n", start) - start);
}

bool sameResult(const game::ResultLine& a, const game::ResultLine& b) {
    return a.contract == b.contract && a.declarer == b.declarer && a.tricks == b.tricks &&
           a.nsScore == b.nsScore && a.result == b.result;
}

// A result line read is one that can be; written as the results log writes it, it reads
// back the same.
void checkResultLine(const std::string& line, bool tenths) {
    const std::string expanded = state::ExpandTabs(line);
    const std::string text = expanded.size() > 8 ? expanded.substr(8) : std::string();
    const game::ParsedLine parsed = game::ParseTournamentLogLine(text, tenths);
    // A log line is a result line with every field there: read the same, or refused.
    const game::ParsedLine asLog =
        game::ParseTournamentLogLine(text, tenths, game::ResultSource::Log);
    FUZZ_CHECK(asLog.status == 6 ? !asLog.reason.empty()
                                 : parsed.status == 0 && sameResult(asLog.line, parsed.line));
    if (parsed.status != 0) {
        FUZZ_CHECK(parsed.status == 6 && !parsed.reason.empty());
        return;
    }
    const game::ResultLine& r = parsed.line;
    FUZZ_CHECK(state::resultFault(r.contract, r.tricks).empty());
    FUZZ_CHECK(r.contract == "****" ? r.declarer == 4
               : r.contract == "P.O." ? r.declarer == 5
                                      : r.declarer >= 0 && r.declarer <= 3);
    FUZZ_CHECK(r.tables >= 0 && (!tenths || r.result >= 0));

    Glob.BoardCount = 1;
    Glob.PairsTournament = tenths ? 1 : 0;
    Glob.PairsMethod = state::pairs_method::MatchPoints;
    auto& t = Glob.BoardScoreTable;
    t.OwnContract[0] = r.contract;
    t.OwnDeclarer[0] = r.declarer;
    t.OwnTricks[0] = r.tricks;
    t.OwnNsScore[0] = r.nsScore;
    t.BoardResultValue[0] = r.result;
    const std::string written = state::ExpandTabs(firstBoardLine(game::sessionLogText()));
    const game::ParsedLine back =
        game::ParseTournamentLogLine(written.substr(8), tenths, game::ResultSource::Log);
    FUZZ_CHECK(back.status == 0);
    game::ResultLine expected = r;
    if (r.declarer == 4) expected = game::ResultLine{};  // "****" carries nothing more
    FUZZ_CHECK(sameResult(back.line, expected));
}

// A LASTSESS.2LG board line read holds two results that can be, and reads back the same
// from the line the writer makes of it.
void checkTeamLine(const std::string& line) {
    const Result<game::TeamSessionLine> parsed = game::ParseTeamSessionLine(line);
    if (!parsed) {
        FUZZ_CHECK(!parsed.error().message.empty());
        return;
    }
    const game::TeamSessionLine& b = parsed.value();
    FUZZ_CHECK(state::resultFault(b.other, b.otherTricks).empty());
    FUZZ_CHECK(b.own == "    " || state::resultFault(b.own, b.ownTricks).empty());
    Glob.BoardCount = 1;
    auto& t = Glob.BoardScoreTable;
    t.OwnContract[0] = b.own;
    t.OwnDeclarer[0] = b.ownDeclarer;
    t.OwnTricks[0] = b.ownTricks;
    t.OwnNsScore[0] = b.ownScore;
    t.OtherContract[0] = b.other;
    t.ClosedRoomStatus[0] = b.status;
    t.OtherTricks[0] = b.otherTricks;
    t.OtherNsScore[0] = b.otherScore;
    const Result<game::TeamSessionLine> back =
        game::ParseTeamSessionLine(firstBoardLine(game::teamSessionLogText()));
    FUZZ_CHECK(back.ok());
    const game::TeamSessionLine& c = back.value();
    FUZZ_CHECK(c.own == b.own && c.other == b.other && c.status == b.status &&
               c.otherTricks == b.otherTricks && c.otherScore == b.otherScore);
    FUZZ_CHECK(b.own == "    " || (c.ownDeclarer == b.ownDeclarer && c.ownTricks == b.ownTricks &&
                                   c.ownScore == b.ownScore));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool reset = (state::resetGlob(), true);  // once: the checks set what they use
    (void)reset;
    state::TextFileReader file = state::TextFileReader::fromText(
        std::string_view(reinterpret_cast<const char*>(data), size));
    for (int lines = 0; !file.atEnd() && lines < 64; ++lines) {
        const std::string line = file.readLine();
        checkResultLine(line, false);
        checkResultLine(line, true);
        checkTeamLine(line);
    }
    return 0;
}
