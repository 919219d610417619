/*
 * Tests the engine's auction entry points: call and contract text, EngineStartAuction and
 * EngineChooseCall. AuctionTest first calls start, which sets the dealer and opens a bidding
 * auction. It then feeds calls one at a time through EngineChooseCall, carrying the rule mode,
 * table number and last contract text from each answer into the next call. The tests then read
 * Engine.auction's record, contract and history. StartAuctionTest uses mode 1 to set a contract
 * directly, and other tests check argument ranges, the 52-call limit, the seeds and the emptying
 * of the history.
 */
#include "engine/auction_entries.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/entry_convention.h"
#include "engine/rule_matching.h"
#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

using testing::EngineTest;

// Three non-bids plus five strains at seven levels make 38 calls; each must become three
// characters of text and parse back to the same call.
TEST(CallText, EveryCallRoundTrips) {
    std::vector<Call> calls = {{KindPass, 0}, {KindDouble, 0}, {KindRedouble, 0}};
    // A bid's kind is its strain, so the loop relies on Clubs to Notrump being consecutive values.
    for (int strain = Clubs; strain <= Notrump; ++strain) {
        for (int level = 1; level <= 7; ++level) {
            calls.push_back({static_cast<std::uint8_t>(strain), static_cast<std::uint8_t>(level)});
        }
    }
    EXPECT_EQ(calls.size(), 38u);
    for (const Call call : calls) {
        const std::string text = callText(call);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.size(), 3u);
        EXPECT_EQ(parseCallText(text), call);
    }
    EXPECT_EQ(parseCallText("1NT"), (Call{Notrump, 1}));
    EXPECT_EQ(parseCallText("7NT"), (Call{Notrump, 7}));
    EXPECT_EQ(parseCallText("P"), (Call{KindPass, 0}));  // short texts are blank-padded
    for (const char* bad :
         {"1NX", "1CT", "8C ", "0S ", "1X ", "PX ", "XXX", "P T", "", "1n ", " 1C"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseCallText(bad));
    }
    // Contract text is four characters: level, strain letter with N for notrump, then X for one
    // doubling or XX for two, padded with blanks.
    EXPECT_EQ(contractText(4, Spades, 1), "4SX ");
    EXPECT_EQ(contractText(3, Notrump, 0), "3N  ");
    EXPECT_EQ(contractText(1, Clubs, 2), "1CXX");
}

// What EngineChooseCall gave back for one call.
struct CallAnswer {
    // text carries the call the engine recorded, which can differ from the one given; error is 1
    // when a given call is refused; declarer stays kAuctionRunning until the auction ends.
    std::string text;
    int error = 0, declarer = 0, alert = 0, side = 0;
    std::string contract;
};

class AuctionTest : public EngineTest {
protected:
    // Mode 0 starts a bidding auction. The rule mode and table number are reset here because the
    // driver keeps them only within one auction.
    void start(int dealer) {
        Engine.deals.BoardDeal.Dealer = static_cast<std::uint8_t>(dealer);
        std::int32_t mode = 0, declarer = 0, error = 0;
        std::string contract = "    ";
        ASSERT_TRUE(EngineStartAuction(mode, declarer, contract, error));
        EXPECT_EQ(declarer, kAuctionRunning);
        ruleMode = 0;
        tableNumber = 0;
    }

    // A call given at the table (or chosen by the engine with the text "?"), keeping the
    // rule mode and table number between calls as the auction driver does.
    CallAnswer call(const std::string& text) {
        // given 0 asks the engine to choose, and it writes its call into the three blank
        // characters.
        std::int32_t given = text == "?" ? 0 : 1;
        CallAnswer answer;
        answer.text = text == "?" ? "   " : text;
        // EngineChooseCall updates the contract text in place, so each call starts from the text
        // the previous answer left.
        answer.contract = contractSeen;
        const Status status =
            EngineChooseCall(given, answer.text, answer.error, answer.declarer, answer.contract,
                             answer.alert, ruleMode, tableNumber, answer.side);
        EXPECT_TRUE(status) << (status ? "" : status.error().message);
        contractSeen = answer.contract;
        return answer;
    }

    // Calls separated by blanks ("1S P P P"); returns the answer to the last one.
    CallAnswer auction(const std::string& calls) {
        // Each blank-separated word is one call, and every call must be accepted; an empty string
        // makes no call and returns a default answer.
        std::istringstream in(calls);
        std::string word;
        CallAnswer last;
        while (in >> word) {
            last = call(word);
            EXPECT_EQ(last.error, 0) << word;
        }
        return last;
    }

    const EngineAuctionRecord& record() { return Engine.auction.EngineAuction; }

    std::int32_t ruleMode = 0;
    std::int32_t tableNumber = 0;
    std::string contractSeen = "????";
};

// A double must be of the opponents' last bid with no double since, and a redouble must be of the
// opponents' double. With dealer North, "1H P P X P" leaves East to call, and East may not
// redouble partner West's double.
TEST_F(AuctionTest, GivenCallsAreCheckedAgainstTheAuction) {
    struct Row {
        const char* before;
        const char* call;
        int error;
    } rows[] = {
        {"", "P", 0},
        {"", "X", 1},
        {"", "XX", 1},
        {"", "7N", 0},
        {"1H", "1C", 1},
        {"1H", "1H", 1},
        {"1H", "1S", 0},
        {"1H", "1NT", 0},
        {"1N", "2C", 0},
        {"1H", "X", 0},
        {"1H P P", "X", 0},
        {"1H P", "X", 1},  // partner's bid
        {"1H X", "X", 1},
        {"1H X", "XX", 0},
        {"1H X P P", "XX", 0},
        {"1H X P", "XX", 1},
        {"1H P P X P", "XX", 1},
        {"1H P P X P P", "XX", 0},
        {"1H X XX", "X", 1},
        {"1H X XX", "XX", 1},
        {"1H", "1NX", 1},
        {"1H", "8C", 1},
        {"1H", "H1", 1},
        {"1H X", "P", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.before) + " / " + row.call);
        start(North);
        auction(row.before);
        const int count = record().CallCount;
        const int afterOpening = record().CallsAfterOpening;
        const CallAnswer answer = call(row.call);
        EXPECT_EQ(answer.error, row.error);
        // A refused call leaves no trace; a taken one is recorded.
        EXPECT_EQ(record().CallCount, count + (row.error ? 0 : 1));
        if (row.error) {
            EXPECT_EQ(record().CallsAfterOpening, afterOpening);
        }
    }
}

// The given "1NT" is accepted and comes back in the recorded three-character form.
TEST_F(AuctionTest, NotrumpWrittenNTComesBackAsN) {
    start(North);
    const CallAnswer answer = call("1NT");
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.text, "1N ");
    EXPECT_EQ(record().CallKind[0], Notrump);
    EXPECT_EQ(record().CallLevel[0], 1);
}

// The declarer is the first player of the winning side who named the final strain. A new bid
// clears earlier doublings, and a passed-out auction leaves the contract text as it was.
TEST_F(AuctionTest, TheEndOfTheAuction) {
    struct Row {
        int dealer;
        const char* calls;
        int declarer;
        const char* contract;
    } rows[] = {
        {North, "P P P P", kPassedOut, "????"},
        {East, "1S P P P", East, "1S  "},
        {North, "1H P 1S P 2S P 4S P P P", South, "4S  "},  // partner named spades first
        {North, "1S P 2S P 4S P P P", North, "4S  "},
        {North, "1C X XX P P P", North, "1CXX"},
        {North, "1C X P P XX P P P", North, "1CXX"},
        {North, "1C X 1D P P P", South, "1D  "},
        {North, "1C X P P P", North, "1CX "},
        {West, "P P P 1N P P P", South, "1N  "},
        {North, "1C P P", kAuctionRunning, "????"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.calls);
        start(row.dealer);
        contractSeen = "????";
        const CallAnswer last = auction(row.calls);
        EXPECT_EQ(last.declarer, row.declarer);
        EXPECT_EQ(last.contract, row.contract);
        // Only rows whose declarer is below 4, a seat index, are checked against EngineContract.
        if (row.declarer < 4) {
            const auto& contract = Engine.auction.EngineContract;
            EXPECT_EQ(contract.Declarer, row.declarer);
            EXPECT_EQ(contractText(contract.Level, contract.Strain, contract.Doubling),
                      row.contract);
        }
    }
}

// After the auction ends, a given call is refused with error 1 and not recorded, while a request
// for an engine call fails with kEntryStateError.
TEST_F(AuctionTest, NoCallAfterTheEnd) {
    start(North);
    auction("1S P P P");
    EXPECT_EQ(call("2S").error, 1);
    EXPECT_EQ(record().CallCount, 4);
    std::int32_t given = 0, error = 0, declarer = 0, alert = 0, side = 0;
    std::string text = "   ", contract = "    ";
    const Status status = EngineChooseCall(given, text, error, declarer, contract, alert, ruleMode,
                                           tableNumber, side);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryStateError);
}

// Passes before any bid are kPassBeforeOpening, the opening bid is marked by the side that made
// it, and later calls are kAfterOpening. CallsAfterOpening counts from 0 at the opening: the X and
// P here make 2.
TEST_F(AuctionTest, CallSideAndTheOpeningBid) {
    start(East);
    EXPECT_EQ(call("P").side, kPassBeforeOpening);    // East
    EXPECT_EQ(call("1H").side, kOpenedByNorthSouth);  // South opens
    EXPECT_EQ(record().CallsAfterOpening, 0);
    EXPECT_EQ(call("X").side, kAfterOpening);  // West
    EXPECT_EQ(call("P").side, kAfterOpening);  // North
    EXPECT_EQ(record().CallsAfterOpening, 2);
    const auto& opening = Engine.inference.SeatInference.OpeningBid;
    EXPECT_EQ(opening.Seat, South);
    EXPECT_EQ(opening.Strain, Hearts);
    EXPECT_EQ(opening.Level, 1);

    // With South dealing and passing, West's 2C is the opening, made by East-West.
    start(South);
    auction("P");
    EXPECT_EQ(call("2C").side, kOpenedByEastWest);  // West
}

TEST_F(AuctionTest, TheEngineChoosesAPassWithoutTablesOrJudgement) {
    start(North);
    const CallAnswer answer = call("?");
    EXPECT_EQ(answer.text, "P  ");
    EXPECT_EQ(answer.error, 0);
    EXPECT_EQ(answer.side, kPassBeforeOpening);
    EXPECT_EQ(record().CallCount, 1);
    EXPECT_EQ(record().CallKind[0], KindPass);
    EXPECT_EQ(record().CallFromTables[0], 0);  // read by the built-in rules
}

// The rule mode passed in is updated in place by each call. The rows expect a call outside the
// tables to give mode 3, a pass from mode 1 to return to 0, and a pass from 4 to give 5.
TEST_F(AuctionTest, RuleModeOutsideTheTables) {
    struct Row {
        int modeIn;
        const char* call;
        int modeOut;
    } rows[] = {
        {0, "2H", 3},               // not in the tables: out for good, then counted on
        {1, "P", 0},                // a pass returns to the tables
        {1, "2H", 3}, {1, "X", 3},  // a double of a natural bid
        {4, "P", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        start(North);
        auction("1H");
        // North's hearts are marked as at least five, so the double of 1H counts as a double of a
        // natural bid.
        Engine.inference.SeatInference.SLenMin[Hearts][North] = 5;
        ruleMode = row.modeIn;
        call(row.call);
        EXPECT_EQ(ruleMode, row.modeOut);
    }
    // A double of a bid whose bidder showed no length in the suit returns to the tables.
    start(North);
    auction("2C");
    Engine.inference.SeatInference.SLenMin[Clubs][North] = 0;
    ruleMode = 1;
    call("X");
    EXPECT_EQ(ruleMode, 0);
}

TEST_F(AuctionTest, ForcingStatesAfterCallsOutsideTheTables) {
    start(North);
    auction("1H");
    auto& forcing = Engine.auction.ForcingState;
    // Both forcing marks are set while the auction is outside the tables (rule mode 1).
    forcing = {1, 1};
    ruleMode = 1;
    call("2C");  // East bids: its own mark and North-South's are cleared
    EXPECT_EQ(forcing[0], 0);
    EXPECT_EQ(forcing[1], 0);
    forcing = {2, 2};
    call("2H");  // a game-forcing mark stays
    EXPECT_EQ(forcing[0], 2);
    EXPECT_EQ(forcing[1], 2);
}

// With the fixture's seed options, start and each call reset both seeds to the fixed values, so
// the changed RSEED1 is overwritten.
TEST_F(AuctionTest, FixedSeedsAreResetAtEveryCall) {
    start(North);
    EXPECT_EQ(Engine.dealer.RSEED1, kFixedSeed1);
    EXPECT_EQ(Engine.dealer.RSEED2, kFixedSeed2);
    Engine.dealer.RSEED1 = 1;
    call("P");
    EXPECT_EQ(Engine.dealer.RSEED1, kFixedSeed1);

    // With seeds from the clock they carry over from call to call.
    EngineOptions.SeedStart1 = 111;
    EngineOptions.SeedStart2 = 222;
    start(North);
    EXPECT_EQ(Engine.dealer.RSEED1, 111);
    Engine.dealer.RSEED1 = 1;
    call("P");
    EXPECT_EQ(Engine.dealer.RSEED1, 1);
}

class StartAuctionTest : public EngineTest {
protected:
    // Mode 1 sets the contract directly from text and declarer instead of starting a bidding
    // auction; the text is taken by value.
    Status setContract(std::string text, int declarer, std::int32_t& error) {
        std::int32_t mode = 1, d = declarer;
        return EngineStartAuction(mode, d, text, error);
    }
};

TEST_F(StartAuctionTest, SetsTheContractDirectly) {
    std::int32_t error = 7;
    ASSERT_TRUE(setContract("4SX ", East, error));
    EXPECT_EQ(error, 0);
    const auto& contract = Engine.auction.EngineContract;
    EXPECT_EQ(contract.Declarer, East);
    EXPECT_EQ(contract.Strain, Spades);
    EXPECT_EQ(contract.Level, 4);
    EXPECT_EQ(contract.Doubling, 1);
    // Setting a contract also resets the inference, which puts each seat's maximum HCP back to 40.
    EXPECT_EQ(Engine.inference.SeatInference.WHcpMax[North], 40);  // reset
    ASSERT_TRUE(setContract("3N", South, error));                  // short texts are blank-padded
    EXPECT_EQ(error, 0);
    EXPECT_EQ(contract.Doubling, 0);
}

TEST_F(StartAuctionTest, RejectsABadContractAndChangesNothing) {
    struct Row {
        const char* text;
        int declarer;
    } rows[] = {{"8S  ", North}, {"4SXY", North}, {"4S X", North},
                {"4Z  ", North}, {"4S  ", 4},     {"XX  ", North}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Markers are set after the reset, so finding them unchanged shows a rejected contract
        // leaves the state alone; the status is still ok, and the refusal comes back through
        // error.
        ResetEngineState();
        Engine.inference.SeatInference.WHcpMax[North] = 17;
        Engine.auction.EngineContract = ContractRecord{West, Hearts, 2, 0};
        Engine.dealer.RSEED1 = 5;
        std::int32_t error = 0;
        ASSERT_TRUE(setContract(row.text, row.declarer, error));
        EXPECT_EQ(error, 1);
        EXPECT_EQ(Engine.inference.SeatInference.WHcpMax[North], 17);
        EXPECT_EQ(Engine.auction.EngineContract.Declarer, West);
        EXPECT_EQ(Engine.auction.EngineContract.Level, 2);
        EXPECT_EQ(Engine.dealer.RSEED1, kFixedSeed1);  // the seeds are reset all the same
    }
}

TEST_F(StartAuctionTest, ArgumentsOutsideTheirSlotsAreRefused) {
    // Arguments are 32-bit, but Mode must fit 0..65535 and RuleMode 0..255. A value outside its
    // range fails with kEntryRangeError and a message naming the argument, and the argument is
    // left unchanged.
    std::int32_t mode = 70000, declarer = 0, error = 0;
    std::string contract = "1C  ";
    Status status = EngineStartAuction(mode, declarer, contract, error);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryRangeError);
    EXPECT_EQ(status.error().message,
              "EngineStartAuction: argument Mode is 70000, outside 0..65535.");
    EXPECT_EQ(mode, 70000);  // untouched

    mode = 1;
    declarer = -1;
    EXPECT_FALSE(EngineStartAuction(mode, declarer, contract, error));

    std::int32_t given = 1, alert = 0, side = 0, ruleMode = 256, table = 0;
    std::string text = "P  ";
    status = EngineChooseCall(given, text, error, declarer, contract, alert, ruleMode, table, side);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "EngineChooseCall: argument RuleMode is 256, outside 0..255.");
    ruleMode = 0;
    given = -1;
    EXPECT_FALSE(
        EngineChooseCall(given, text, error, declarer, contract, alert, ruleMode, table, side));
    // None of the refused entries recorded a call.
    EXPECT_EQ(Engine.auction.EngineAuction.CallCount, 0);
}

TEST_F(AuctionTest, TheAuctionHoldsFiftyTwoCalls) {
    start(North);
    // 1C X XX P P, then the same over every higher bid: five calls a round.
    std::string calls;
    const char* strains = "CDHSN";
    for (int i = 0; i < 10; ++i) {
        // The level rises every five strains, giving 1C to 1N, then 2C to 2N. Ten rounds of five
        // calls make 50, and "3C X" brings the count to 52.
        calls += std::to_string(1 + i / 5) + strains[i % 5] + " X XX P P ";
    }
    auction(calls + "3C X");
    EXPECT_EQ(record().CallCount, 52);
    std::int32_t given = 1, error = 0, declarer = 0, alert = 0, side = 0;
    // A redouble would be the 53rd call; with 52 recorded, the entry fails with kEntryStateError
    // instead.
    std::string text = "XX ", contract = "    ";
    const Status status = EngineChooseCall(given, text, error, declarer, contract, alert, ruleMode,
                                           tableNumber, side);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, kEntryStateError);
}

TEST_F(AuctionTest, EmptyingTheHistoryForAReplay) {
    auto& history = Engine.auction.AuctionHistory;
    history.CallPosition = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    history.StartOffset[0] = 400;
    // With a target of 3, slots 0 to 2 and their start offsets are kept and the later slots are
    // emptied. With no target, every slot is emptied and the offsets go back to 0.
    EmptyAuctionHistory(3);  // a silent replay keeps the steps before its target
    EXPECT_EQ(history.CallPosition[2], 2);
    EXPECT_EQ(history.CallPosition[3], kEmptyHistorySlot);
    EXPECT_EQ(history.StartOffset[0], 400);
    EmptyAuctionHistory();
    for (const auto position : history.CallPosition) EXPECT_EQ(position, kEmptyHistorySlot);
    EXPECT_EQ(history.StartOffset[0], 0);
}

}  // namespace
}  // namespace quorvel::engine
