// Whole auctions bid by the engine on all four seats from pinned deals, measured against the
// double-dummy library: legality, the distance of the final contract from the double-dummy
// par in IMPs, games reached by sides with 26 or more HCP, passes made while the side's
// auction is forcing, and passed-out deals. Shared by the bid_check tool and the tests.
#pragma once

#include <dds/dll.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/play_levels.h"
#include "engine/auction_record.h"
#include "scoring/contract_score.h"
#include "scoring/imp_scale.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::test {

struct BiddingFigures {
    int boards = 0;
    int illegal = 0;    // calls against the laws, or auctions that did not end
    int impsAway = 0;   // |IMPs| of the final contract's double-dummy score against par
    int bigSides = 0;   // sides holding 26 or more HCP
    int bigSidesGame = 0;
    int forcingPasses = 0;
    int passedOut = 0;
    int simulatedCalls = 0;  // calls the tables left to judgement

    double impsPerBoard() const { return boards ? double(impsAway) / boards : 0; }
    double gameShare() const { return bigSides ? double(bigSidesGame) / bigSides : 0; }
    double passedOutShare() const { return boards ? double(passedOut) / boards : 0; }
};

// The deal of board `n` of the fixed set.
inline Deal yardstickDeal(int n) {
    std::mt19937 random(static_cast<unsigned>(20261212 + n));
    return randomDeal(random);
}

namespace detail {

inline int ddsSeatOf(int seat) {
    constexpr int kSeat[4] = {0, 2, 1, 3};  // N S E W -> the library's N E S W
    return kSeat[seat];
}

// Double-dummy tricks [strain][seat] (our numbering), false when the library fails.
inline bool ddTable(const Deal& d, ddTableResults& results) {
    ddTableDeal table{};
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            unsigned mask = 0;
            for (int rank = 0; rank < 13; ++rank) {
                if (d[suit][seat] & engine::rankBit(rank)) mask |= 1u << (14 - rank);
            }
            table.cards[ddsSeatOf(seat)][3 - suit] = mask;
        }
    }
    return CalcDDtable(table, &results) == RETURN_NO_FAULT;
}

inline int ddsStrain(int strain) {
    return strain == engine::Notrump ? 4 : 3 - strain;
}

}  // namespace detail

// The figures of one auction of a board, added to `f`.
inline void scoreAuction(BiddingFigures& f, const Deal& deal, int dealer, int vul,
                         const ddTableResults& dd, int parScore, const TableBidding& bidding) {
    using namespace engine;
    int ours = 0;
    const int declarer = bidding.declarer();
    const std::string contract = bidding.contract();
    const bool played = declarer >= 0 && declarer < 4;
    if (played) {
        const int strain = strainOfLetter(contract[1]);
        const int tricks = dd.resTable[detail::ddsStrain(strain)][detail::ddsSeatOf(declarer)];
        const int score = scoring::ContractScore(contract, declarer, vul, tricks).total;
        ours = sideOf(declarer) == 0 ? score : -score;
    } else {
        ++f.passedOut;
    }
    (void)dealer;
    f.impsAway += scoring::ImpsFromDifference(ours, parScore).imps;
    for (int side = 0; side < 2; ++side) {
        if (handHcp(deal, 2 * side) + handHcp(deal, 2 * side + 1) < 26) continue;
        ++f.bigSides;
        if (!played || sideOf(declarer) != side) continue;
        const int level = contract[0] - '0', strain = strainOfLetter(contract[1]);
        if (level >= 5 || (level == 4 && strain >= Hearts) || (level == 3 && strain == Notrump)) {
            ++f.bigSidesGame;
        }
    }
}

// Bids the board in BoardDeal to its end; false when a call broke the laws or the auction
// did not end.
inline bool bidBoard(TableBidding& bidding, BiddingFigures& f, int level, bool passSeam) {
    using namespace engine;
    if (!bidding.newAuction()) return false;
    LegalityCheck laws;
    int seat = Engine.deals.BoardDeal.Dealer, calls = 0;
    while (!bidding.over() && calls < 60) {
        if (!SetPlayParameters(level, 0)) return false;
        if (passSeam) Engine.levels.Parameters.BidSimCount = 0;
        const int side = sideOf(seat);
        const bool forcingBefore =
            Engine.auction.ForcingState[side] == 1 || Engine.auction.ForcingState[side] == 2;
        const bool opened = Engine.auction.EngineAuction.CallsAfterOpening > 0 ||
                            openingSeat() < 4;
        const BidStep step = bidding.call();
        ++calls;
        const auto call = parseCallText(step.call);
        if (step.error != 0 || !call || !laws.accept(seat, *call)) return false;
        if (!step.rule) ++f.simulatedCalls;
        if (call->kind == KindPass && forcingBefore && opened) ++f.forcingPasses;
        seat = NextSeat[seat];
    }
    return bidding.over();
}

// Bids boards first .. first + count - 1 at play level `level` twice: `seam` with every call
// the tables leave to judgement a pass (the engine before its judgement was written), and
// `judged` with the simulation choosing those calls.
struct YardstickRun {
    BiddingFigures seam, judged;
};

inline YardstickRun bidYardstick(const std::vector<game::TableBlock>& tables, int first, int count,
                                 int level) {
    using namespace engine;
    YardstickRun run;
    TableBidding bidding(tables, tables);
    for (int n = first; n < first + count; ++n) {
        const Deal deal = yardstickDeal(n);
        const int dealer = DealerCycle[n % 4], vul = VulnerabilityCycle[n % 16];
        ddTableResults dd{};
        if (!detail::ddTable(deal, dd)) std::abort();
        constexpr int kDdsVul[4] = {0, 2, 3, 1};
        parResultsMaster par{};
        if (DealerParBin(&dd, &par, detail::ddsSeatOf(dealer), kDdsVul[vul]) != RETURN_NO_FAULT) {
            std::abort();
        }
        for (BiddingFigures* f : {&run.seam, &run.judged}) {
            setBoard(deal, dealer, vul);
            ++f->boards;
            if (!bidBoard(bidding, *f, level, f == &run.seam)) {
                ++f->illegal;
                continue;
            }
            scoreAuction(*f, deal, dealer, vul, dd, par.score, bidding);
        }
    }
    return run;
}

}  // namespace quorvel::test
