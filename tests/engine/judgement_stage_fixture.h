// One stage of the bidding judgement on a small hand-made deal: South is to call with North
// as partner, what the auction has shown is written straight into SeatInference and the
// auction summary, and the evaluation of each strain is the test's own, given in place of
// StrainEvaluation, so that a case can be worked out on paper from the stage's steps.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/hand_features.h"
#include "engine/judgement_predicates.h"
#include "engine/judgement_stages.h"
#include "engine/play_levels.h"
#include "engine/seat_inference.h"
#include "engine/strain_evaluation.h"
#include "engine_test_support.h"

namespace quorvel::engine::testing {

using namespace judge;

// The evaluation the test gives for a strain.
struct Given {
    int level = 0, gameClass = 0, borderline = 0, target = 0, margin = 0;
};

class StageTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(SetPlayParameters(1, 0));
        ResetSeatInference();
        Engine.auction.EngineAuction.SeatToCall = South;
        auto& sum = Engine.judgement.Summary;
        sum = AuctionSummaryRecord{};
        sum.LastBidSeat = NoSeat;
        sum.PrevBidSeat = NoSeat;
        sum.Partner = North;
        sum.OurMajors = {NoStrain, NoStrain};
        sum.OurMinors = {NoStrain, NoStrain};
        sum.AgreedSuit = NoStrain;
        sum.Opener = NoSeat;
        sum.FirstOvercaller = NoSeat;
        sum.PartnerPenaltyStrain = 7;
        auto& j = Engine.judgement;
        j.CandidateStrain = 255;
        j.OwnLongSuit = NoStrain;
        j.AlternativeCall = Call{KindPass, 0};
        Engine.auction.CurrentCall = Call{KindPass, 0};
        given.fill(std::nullopt);
        stopped = -1;
        judgementSeams() = JudgementSeams{&evaluateGiven, &stopAtCallStage};
    }
    void TearDown() override { judgementSeams() = JudgementSeams{}; }

    // Hands as "spades.hearts.diamonds.clubs"; the features of all four are computed.
    void hands(const char* north, const char* east, const char* south, const char* west) {
        SuitSeatMasks d{};
        setHand(d, North, north);
        setHand(d, East, east);
        setHand(d, South, south);
        setHand(d, West, west);
        Engine.deals.WorkDeal.Deal = d;
        HandFeatures();
        auto& j = Engine.judgement;
        j.OurAces = j.OurKings = j.PairAces = j.PairKings = 0;
        for (int suit = 0; suit < 4; ++suit) {
            for (const int seat : {South, North}) {
                const bool ace = (d[suit][seat] & rankBit(Ace)) != 0;
                const bool king = (d[suit][seat] & rankBit(King)) != 0;
                j.PairAces += ace;
                j.PairKings += king;
                if (seat == South) {
                    j.OurAces += ace;
                    j.OurKings += king;
                }
            }
        }
    }

    // The last bid, and the bid before it.
    static void last(int seat, int level, int strain) {
        auto& sum = Engine.judgement.Summary;
        sum.PrevBidSeat = sum.LastBidSeat;
        sum.PrevBidLevel = sum.LastBidLevel;
        sum.PrevBidStrain = sum.LastBidStrain;
        sum.LastBidSeat = static_cast<std::uint8_t>(seat);
        sum.LastBidLevel = static_cast<std::uint8_t>(level);
        sum.LastBidStrain = static_cast<std::uint8_t>(strain);
    }
    // A seat's working length range of a suit; its shown-length minimum goes with it.
    static void shown(int seat, int suit, int min, int max = 13) {
        auto& si = Engine.inference.SeatInference;
        si.WLenMin[suit][seat] = static_cast<std::uint8_t>(min);
        si.WLenMax[suit][seat] = static_cast<std::uint8_t>(max);
        si.SLenMin[suit][seat] = static_cast<std::uint8_t>(min);
    }
    static void points(int seat, int hcpMin, int hcpMax, int tpMin, int tpMax) {
        auto& si = Engine.inference.SeatInference;
        si.WHcpMin[seat] = static_cast<std::uint8_t>(hcpMin);
        si.WHcpMax[seat] = static_cast<std::uint8_t>(hcpMax);
        si.WTpMin[seat] = static_cast<std::uint8_t>(tpMin);
        si.WTpMax[seat] = static_cast<std::uint8_t>(tpMax);
    }
    static void owner(int suit, int side) {
        Engine.judgement.Summary.SuitOwner[suit] = static_cast<std::uint8_t>(side);
    }

    // The evaluation of a strain under test, with its fit class as FitAssessment gives it.
    static void evaluated(int strain, const Given& g) {
        FitAssessment(strain);
        setEval(g);
    }
    static void setEval(const Given& g) {
        auto& ev = Engine.judgement.Eval;
        ev = StrainEval{};
        ev.Level = static_cast<std::int8_t>(g.level);
        ev.GameClass = static_cast<std::uint8_t>(g.gameClass);
        ev.Borderline = static_cast<std::uint8_t>(g.borderline);
        ev.Target = static_cast<std::int16_t>(g.target);
        ev.Margin = static_cast<std::int16_t>(g.margin);
    }

    // The call made, as text ("2H", "X", "P").
    static std::string call() {
        const Call c = Engine.auction.CurrentCall;
        if (c.kind == KindPass) return "P";
        if (c.kind == KindDouble) return "X";
        if (c.kind == KindRedouble) return "XX";
        return std::string(1, char('0' + c.level)) + "CDHSN"[c.kind];
    }

    // Evaluations given per strain (a strain without one evaluates to level 0, class 0), and
    // the strain under test when the comparison reached the call stage (-1 before).
    static inline std::array<std::optional<Given>, 5> given;
    static inline int stopped = -1;
    static inline StrainEval stoppedEval;

    static void evaluateGiven(int strain) { setEval(given[strain].value_or(Given{})); }
    static void stopAtCallStage() {
        stopped = Engine.judgement.StrainUnderTest;
        stoppedEval = Engine.judgement.Eval;
    }
};

}  // namespace quorvel::engine::testing
