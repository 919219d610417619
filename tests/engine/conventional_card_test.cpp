// The conventional card choice: the card each lead and signal agreement gives from a
// holding, whatever card of the suit the search offered.
#include <gtest/gtest.h>

#include "engine/card_choice.h"
#include "engine/engine_options.h"
#include "engine/play_position.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

// A deal in which the seats named hold the spades given; the other spades go round North,
// East, South, West, and every seat is filled up from the other suits.
SuitSeatMasks dealWithSpades(const std::array<std::string, 4>& spades) {
    // Spades named for a seat go only to that seat. The other spades are dealt rank by rank round
    // North, East, South, West to the seats given no spades, and then hearts down to clubs fill
    // every seat to 13. For example, West given KJ96 leaves nine spades, three each to North, East
    // and South.
    SuitSeatMasks deal{};
    RankMask used = 0;
    for (int seat = 0; seat < 4; ++seat) {
        deal[Spades][seat] = testing::maskOf(spades[seat]);
        used |= deal[Spades][seat];
    }
    // A seat takes another card only while it holds fewer than 13 across all four suits.
    const auto fits = [&](int seat) {
        int n = 0;
        for (int suit = 0; suit < 4; ++suit) n += cardCount(deal[suit][seat]);
        return n < 13;
    };
    int next = 0;
    constexpr int kRound[4] = {North, East, South, West};
    for (int rank = 0; rank < 13; ++rank) {
        if (used & rankBit(rank)) continue;
        while (!spades[kRound[next % 4]].empty() || !fits(kRound[next % 4])) ++next;
        // The post-increment moves the rotation past the seat just served, so the ranks spread
        // round the table instead of piling on one seat.
        deal[Spades][kRound[next++ % 4]] |= rankBit(rank);
    }
    // `next` carries on from the spade loop, so the rotation continues where the spades left off.
    // Counting down from Hearts to Clubs relies on that suit order.
    for (int suit = Hearts; suit >= Clubs; --suit) {
        for (int rank = 0; rank < 13; ++rank) {
            while (!fits(kRound[next % 4])) ++next;
            deal[suit][kRound[next++ % 4]] |= rankBit(rank);
        }
    }
    return deal;
}

class ConventionalCardTest : public testing::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Every test starts with signals trusted. Tests that change the options after startBoard
        // set TrustSignals again, or clear it.
        EngineOptions.TrustSignals = 1;
    }
    // The card the choice plays for the seat to play when the search offered `offered`.
    std::string chosen(const std::string& offered) {
        // The search outcome holds a relative rank, so the offered card is converted in and the
        // rewritten outcome converted back to an absolute rank before it becomes text.
        const auto [suit, rank] = testing::cardOfText(offered);
        auto& out = Engine.search.outcome;
        out.OutSuit = static_cast<std::uint8_t>(suit);
        out.OutRank = static_cast<std::uint8_t>(relativeRankOf(suit, rank));
        ConventionalCardChoice();
        return cardText(out.OutSuit, absoluteRankOf(out.OutSuit, out.OutRank));
    }
};

struct LeadCase {
    const char* name;
    const char* west;      // West's spades
    const char* contract;  // South declares, West leads
    const char* offered;
    const char* expected;
    // Sets the lead agreements for one case. An empty lambda keeps the defaults.
    void (*options)();
};

TEST_F(ConventionalCardTest, OpeningLeadsFollowTheLeadOptions) {
    const LeadCase cases[] = {
        {"length card from KQJ54, then top of the sequence", "KQJ54", "4H  ", "S4 ", "SK ", [] {}},
        {"top of the sequence from QJT9", "QJT9", "4H  ", "S9 ", "SQ ", [] {}},
        {"ace from AK5 when the ace is led from ace-king", "AK5", "4H  ", "S5 ", "SA ",
         [] { EngineOptions.LeadFromAK = 1; }},
        {"king from AK5 by default", "AK5", "4H  ", "SA ", "SK ", [] {}},
        {"doubleton AK: the ace by default", "AK", "4H  ", "SK ", "SA ", [] {}},
        {"doubleton AK: the king when the ace is led from ace-king", "AK", "4H  ", "SA ", "SK ",
         [] { EngineOptions.LeadFromAK = 1; }},
        {"top of three small", "854", "4H  ", "S4 ", "S8 ", [] {}},
        {"middle of three small", "854", "4H  ", "S8 ", "S5 ",
         [] { EngineOptions.LeadFromxxxSuit = 1; }},
        {"bottom of three small", "854", "4H  ", "S8 ", "S4 ",
         [] { EngineOptions.LeadFromxxxSuit = 2; }},
        {"fourth best from Q9742", "Q9742", "4H  ", "S2 ", "S4 ", [] {}},
        {"the queen offered from Q9742 stays", "Q9742", "4H  ", "SQ ", "SQ ", [] {}},
        {"third and fifth from Q9742", "Q9742", "4H  ", "S4 ", "S2 ",
         [] { EngineOptions.LengthLeadSuit = 1; }},
        {"fourth best from K9742 in notrump", "K9742", "3N  ", "S2 ", "S4 ", [] {}},
        {"the king from KQJ54 in notrump", "KQJ54", "3N  ", "S4 ", "SK ", [] {}},
        {"second from four small", "8643", "4H  ", "S3 ", "S6 ",
         [] { EngineOptions.LeadFromxxxxSuit = 1; }},
        {"lowest trump", "Q2", "4S  ", "SQ ", "SQ ", [] {}},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Options from the previous case would otherwise carry over, so they are reset and
        // TrustSignals is set again as SetUp does.
        resetEngineOptions();
        EngineOptions.TrustSignals = 1;
        c.options();
        // South declares, so West is on lead with the spades given and the rest dealt by
        // dealWithSpades.
        startBoard(dealWithSpades({"", "", "", c.west}), c.contract, South);
        EXPECT_EQ(chosen(c.offered), c.expected);
    }
}

TEST_F(ConventionalCardTest, MiddleUpDownLeadsItsHighestCardNext) {
    EngineOptions.LeadFromxxxSuit = 1;
    startBoard(dealWithSpades({"AKQ", "JT9", "", "854"}), "4H  ", South);
    // With middle-up-down, the 8 offered from 854 becomes the 5.
    ASSERT_EQ(chosen("S8 "), "S5 ");
    // The choice records that the middle card was led in spades; the follow-up below expects West
    // to go on to its highest card.
    EXPECT_EQ(Engine.play.inferences.MiddleCardLed[Spades], 1);
    // The trick: the five, the ace, a small card, the ten; North leads a spade back and
    // West's next card is its highest.
    for (const char* card : {"S5 ", "SA ", "S7 ", "ST "}) ASSERT_EQ(give(card).error, 0);
    ASSERT_EQ(give("SK ").error, 0);
    ASSERT_EQ(give("S6 ").error, 0);
    ASSERT_EQ(give("S9 ").error, 0);
    // With the 8 and 4 left, the 4 offered is replaced by the 8.
    EXPECT_EQ(chosen("S4 "), "S8 ");
}

struct SignalCase {
    const char* name;
    const char* east;  // East's spades, third hand on West's king lead
    const char* offered;
    const char* expected;
    // Non-zero sets UpsideDownAttitude, which reverses which card encourages.
    int upsideDown;
};

TEST_F(ConventionalCardTest, ThirdHandSignalsAttitude) {
    const SignalCase cases[] = {
        {"the queen encourages with a high card", "Q83", "S3 ", "S8 ", 0},
        {"upside-down: the low card encourages", "Q83", "S3 ", "S3 ", 1},
        {"no honour discourages with the lowest", "853", "S3 ", "S3 ", 0},
        {"upside-down: a high card discourages", "853", "S3 ", "S8 ", 1},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // West leads the king and dummy (North) follows with the 2, so East's choice is a
        // third-hand attitude signal.
        startBoard(dealWithSpades({"742", "", c.east, "KJ96"}), "4H  ", South);
        EngineOptions.TrustSignals = 1;
        EngineOptions.UpsideDownAttitude = static_cast<std::uint8_t>(c.upsideDown);
        ASSERT_EQ(give("SK ").error, 0);
        ASSERT_EQ(give("S2 ").error, 0);
        EXPECT_EQ(chosen(c.offered), c.expected);
    }
}

TEST_F(ConventionalCardTest, SecondHandShowsCountOnDeclarersLead) {
    struct Case {
        const char* west;
        int upsideDown;
        const char* expected;
    };
    const Case cases[] = {{"8632", 0, "S6 "}, {"8632", 1, "S2 "}, {"862", 0, "S2 "}, {"862", 1, "S6 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.west) + (c.upsideDown ? " upside-down" : " standard"));
        // South wins West's club lead with the ace and leads a small spade.
        const bool four = std::string(c.west).size() == 4;
        SuitSeatMasks deal{};
        testing::setHand(deal, West, std::string(c.west) + ".QJ9.Q95.KQJ" + (four ? "" : "8"));
        testing::setHand(deal, North, "AKQ.8765.8764.76");
        testing::setHand(deal, East, four ? "JT.AKT4.KJT3.T98" : "JT5.AKT4.KJT3.T9");
        testing::setHand(deal, South, four ? "9754.32.A2.A5432" : "9743.32.A2.A5432");
        startBoard(deal, "3N  ", South);
        EngineOptions.TrustSignals = 1;
        EngineOptions.CountSignal = 1;
        EngineOptions.UpsideDownCount = static_cast<std::uint8_t>(c.upsideDown);
        // After the club trick, South leads the 4 of spades and West's choice is a second-hand
        // count card: high from four and low from three, reversed when upside-down.
        for (const char* card : {"CK ", "C6 ", "C9 ", "CA ", "S4 "}) ASSERT_EQ(give(card).error, 0);
        EXPECT_EQ(chosen("S2 "), c.expected);
    }
}

TEST_F(ConventionalCardTest, WithoutTrustedSignalsNoSignalIsGiven) {
    startBoard(dealWithSpades({"742", "", "Q83", "KJ96"}), "4H  ", South);
    EngineOptions.TrustSignals = 0;
    ASSERT_EQ(give("SK ").error, 0);
    ASSERT_EQ(give("S2 ").error, 0);
    // With signals not trusted, the offered card comes back unchanged.
    EXPECT_EQ(chosen("S3 "), "S3 ");
}

TEST_F(ConventionalCardTest, DeclarerPlaysAFixedCardOfARunForAFixedSeed) {
    startBoard(dealWithSpades({"", "QJT9", "", "AK"}), "4H  ", South);
    for (const char* card : {"SA ", "S2 ", "S3 "}) ASSERT_EQ(give(card).error, 0);
    const auto run = [&] {
        // Resetting the seeds before each run makes the two runs draw the same values, so they
        // must give the same card.
        ResetSeeds();
        return chosen("SQ ");
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    // The card need not be the queen offered, but it must be one of East's QJT9.
    EXPECT_NE(std::string("SQ SJ ST S9 ").find(first), std::string::npos);
}

}  // namespace
}  // namespace quorvel::engine
