/*
 * Checks the state layer's fixed code tables and small helpers against known entries. The
 * three-character call and card codes must round-trip through their index functions, and the name
 * tables must keep fixed widths. The Table Manager words must follow the call codes, and the
 * seat-to-screen rows and the auction grid must place each seat. Alert numbers must map into their
 * stored range. Each partial reset of Glob must clear only its own fields, so the order of the
 * resets inside that test matters, and CallText must cut its text to a three-byte capacity.
 */
#include "state/code_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/qvglob.h"

namespace quorvel::state {
namespace {

// UTF-8 characters, not bytes: the widths are in characters.
std::size_t characters(std::string_view text) {
    // Each byte that is not a UTF-8 continuation byte (10xxxxxx) adds one, so a character of two
    // bytes such as C3 A9 counts once: A9 & 0xC0 is 0x80 and adds nothing.
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(CallCodes, EveryCallRoundTripsThroughItsIndex) {
    std::set<std::string_view> seen;
    for (int i = 0; i < static_cast<int>(CallCodes.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CallCodes[i].size(), 3u);
        EXPECT_EQ(callCodeIndex(CallCodes[i]), i);
        seen.insert(CallCodes[i]);
    }
    // The set catches duplicates: 38 distinct codes means each index holds its own call, and
    // callCodeIndex must give back that same index for each.
    EXPECT_EQ(seen.size(), 38u);
    // bidIndex turns a level and a strain into a table row; these three rows pin the layout at the
    // first bid, the last bid and one in the middle.
    EXPECT_EQ(CallCodes[bidIndex(1, engine::Clubs)], "1C ");
    EXPECT_EQ(CallCodes[bidIndex(7, engine::Notrump)], "7N ");
    EXPECT_EQ(CallCodes[bidIndex(4, engine::Hearts)], "4H ");
    EXPECT_EQ(callCodeIndex("1C"), -1);  // codes keep their blank
    // A level past 7 has no row, so the lookup gives -1 instead of an index.
    EXPECT_EQ(callCodeIndex("8C "), -1);
}

TEST(CardCodes, EveryCardRoundTripsInBothFormsOfTheTen) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            SCOPED_TRACE(std::to_string(suit) + "/" + std::to_string(rank));
            // Both forms of the ten must decode to the same card, and for every other rank the two
            // forms must decode alike as well.
            for (const int tenForm : {1, 2}) {
                const std::string_view code = cardCode(suit, rank, tenForm);
                EXPECT_EQ(code.size(), 3u);
                EXPECT_EQ(code[0], "CDHS"[suit]);
                EXPECT_EQ(cardOfCode(code), (CardOfCode{suit, rank}));
            }
        }
    }
    // With form 1 the ten is the letter T padded by a blank; with form 2 the two digits 10 fill
    // all three characters. Rank 12 is the two.
    EXPECT_EQ(cardCode(engine::Spades, kTenRank, 1), "ST ");
    EXPECT_EQ(cardCode(engine::Clubs, kTenRank, 2), "C10");
    EXPECT_EQ(cardCode(engine::Hearts, 12, 1), "H2 ");
    // The lookup fails on a rank that is not a code, on a suit letter outside CDHS, and on a
    // placeholder such as " - ".
    EXPECT_FALSE(cardOfCode("S1 "));
    EXPECT_FALSE(cardOfCode("XA "));
    EXPECT_FALSE(cardOfCode(" - "));
}

TEST(CodeTables, WidthsAreKeptInCharacters) {
    // Seat and vulnerability names are counted with characters() because they may hold multibyte
    // characters; the session kind names are measured in bytes.
    for (const auto& row : SeatNames) {
        for (const auto name : row) EXPECT_EQ(characters(name), 5u) << name;
    }
    for (const auto& row : VulnerabilityNames) {
        for (const auto name : row) EXPECT_EQ(characters(name), 15u) << name;
    }
    for (const auto name : SessionKindShortNames) EXPECT_EQ(name.size(), 13u) << name;
    for (const auto name : SessionKindLongNames) EXPECT_EQ(name.size(), 21u) << name;
}

TEST(CodeTables, TableManagerCallWordsFollowTheCallCodes) {
    // Indices 3 to 37 are the 35 bids, seven levels by five strains. Each word is BIDS, then the
    // level, then the strain letter, with T added after N, so the code "1N " gives BIDS 1NT.
    for (int i = 3; i < 38; ++i) {
        const std::string_view code = CallCodes[i];
        std::string expected = "BIDS " + std::string(1, code[0]) + code[1];
        if (code[1] == 'N') expected += "T";
        EXPECT_EQ(TableManagerWords.calls[i], expected);
    }
    // Card words put the rank before the suit, the reverse of the card codes: the heart ten is TH
    // where cardCode starts with H.
    EXPECT_EQ(TableManagerWords.cards[engine::Hearts][kTenRank], "TH");
    EXPECT_EQ(TableManagerWords.cards[engine::Spades][12], "2S");
}

TEST(SeatToScreen, EachRowIsAPermutationWithYourSeatAtTheBottom) {
    for (int you = 0; you < 4; ++you) {
        // Four distinct positions in a row make that row a permutation of the four screen places.
        std::set<int> positions(SeatToScreen[you].begin(), SeatToScreen[you].end());
        EXPECT_EQ(positions.size(), 4u);
        EXPECT_EQ(SeatToScreen[you][you], 0);
        EXPECT_EQ(SeatToScreen[you][engine::partnerOf(you)], 2);
        // The next seat clockwise sits to the left of the bottom seat.
        EXPECT_EQ(SeatToScreen[you][NextSeat[you]], 1);
    }
}

TEST(AuctionCell, FirstCallStandsInTheDealersColumn) {
    struct Row {
        int dealer, call;
        AuctionCell cell;
    } rows[] = {
        {engine::South, 1, {0, 0}},   {engine::West, 1, {0, 1}}, {engine::North, 1, {0, 2}},
        {engine::East, 1, {0, 3}},    {engine::East, 2, {1, 0}}, {engine::West, 4, {1, 0}},
        {engine::South, 60, {14, 3}},
    };
    // The column is the dealer's column plus the calls before this one, wrapping every four. East
    // deals in column 3, so its second call is {1, 0}. South's 60th call is 59 places on: row 59 /
    // 4 = 14, column 59 % 4 = 3.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.dealer) + "/" + std::to_string(row.call));
        EXPECT_EQ(auctionCell(row.dealer, row.call), row.cell);
    }
}

TEST(AlertNumbers, BuiltInAlertsAreKeptFrom256) {
    // Numbers from 1001 are moved down to start at 256 (1001 → 256, 1010 → 265); smaller numbers,
    // 0 included, are stored unchanged.
    EXPECT_EQ(storedAlertNumber(1003), 258);
    EXPECT_EQ(storedAlertNumber(1001), 256);
    EXPECT_EQ(storedAlertNumber(1010), 265);
    EXPECT_EQ(storedAlertNumber(17), 17);
    EXPECT_EQ(storedAlertNumber(0), 0);
}

TEST(QVglob, ResetsGiveTheStartingValues) {
    // Each partial reset is checked on fields set just before it. BoardNumbers[5] is set once; it
    // must survive resetBoardScoreTable and resetIdleState, then be cleared by the full resetGlob.
    resetGlob();
    Glob.TwoTeamMatch = 1;
    Glob.TeamMethod = state::team_method::BoardAMatch2;
    Glob.BoardScoreTable.OwnDeclarer[31] = 2;
    Glob.BoardScoreTable.BoardPlayed[0] = 1;
    Glob.BoardScoreTable.BoardNumbers[5] = 17;

    Glob.clearSessionKinds();
    EXPECT_EQ(Glob.TwoTeamMatch, 0);
    EXPECT_EQ(Glob.TeamMethod,
              state::team_method::BoardAMatch2);  // the scoring method outlives the session

    Glob.resetBoardScoreTable();
    // resetBoardScoreTable fills the declarers with 4 and the contracts with four blanks, and it
    // leaves the board numbers alone.
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[31], 4);
    EXPECT_EQ(Glob.BoardScoreTable.OwnContract[0], "    ");
    EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed[0], 0);
    EXPECT_EQ(Glob.BoardScoreTable.BoardNumbers[5], 17);

    // resetIdleState sets the no-board phase and, unlike clearSessionKinds, puts TeamMethod back
    // to Imps. Hands and texts become blank-filled to their fixed widths.
    Glob.resetIdleState();
    EXPECT_EQ(Glob.GamePhase, Phase::NoBoard);
    EXPECT_EQ(Glob.SessionFromFile, -1);
    EXPECT_EQ(Glob.TeamMethod, state::team_method::Imps);
    EXPECT_EQ(Glob.ClaimsAllowed, 1);
    EXPECT_EQ(Glob.WorkingHands[engine::West][engine::Spades], std::string(14, ' '));
    EXPECT_TRUE(Glob.DisplayedHands[0][0].empty());
    EXPECT_EQ(Glob.ContractText, "    ");
    EXPECT_EQ(Glob.CurrentCall, "   ");

    // Only the full reset gives phase Ready rather than NoBoard.
    resetGlob();
    EXPECT_EQ(Glob.BoardScoreTable.BoardNumbers[5], 0);
    EXPECT_EQ(Glob.GamePhase, Phase::Ready);
}

TEST(ShortText, CutsToItsCapacityAndComparesByValue) {
    CallText call = "1NT";
    EXPECT_EQ(call, "1NT");
    // CallText holds three bytes, so a longer text is cut: PASS is stored as PAS.
    call = "PASS";
    EXPECT_EQ(call, "PAS");
    EXPECT_EQ(call.size(), 3u);
    call = "X";
    EXPECT_EQ(call, "X");
    EXPECT_EQ(call, CallText("X"));  // the dropped bytes do not linger
    // Trailing blanks count in the comparison, so X and X padded to three characters differ.
    EXPECT_NE(call, CallText("X  "));
}

}  // namespace
}  // namespace quorvel::state
