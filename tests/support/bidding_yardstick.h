// Whole auctions bid by the engine on all four seats from pinned deals, measured against the
// double-dummy library: legality, the distance of the final contract from the double-dummy
// par in IMPs, games reached by sides with 26 or more HCP, passes made while the side's
// auction is forcing, and passed-out deals. Shared by the bid_check tool and the tests.
#pragma once

#include <dds/dll.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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
    // Boards whose first par contract makes as a game (below slam) or a slam, and those of
    // them on which the par side reached at least a game, or bid a slam.
    int parGames = 0, parGamesReached = 0;
    int parSlams = 0, parSlamsBid = 0;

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

inline bool isGame(int level, int strain) {
    return level >= 5 || (level == 4 && strain >= engine::Hearts) ||
           (level == 3 && strain == engine::Notrump);
}

}  // namespace detail

// The figures of one auction of a board, added to `f`.
inline void scoreAuction(BiddingFigures& f, const Deal& deal, int dealer, int vul,
                         const ddTableResults& dd, const parResultsMaster& par,
                         const TableBidding& bidding) {
    using namespace engine;
    const int parScore = par.score;
    int ours = 0;
    const int declarer = bidding.declarer();
    const std::string contract = bidding.contract();
    const bool played = declarer >= 0 && declarer < 4;
    if (par.number > 0 && par.contracts[0].underTricks == 0) {
        const contractType& pc = par.contracts[0];
        const int parStrain = pc.denom == 0 ? Notrump : 4 - pc.denom;
        const int parSide = pc.seats % 2;  // N, E, S, W, NS, EW: even North-South
        const bool bySide = played && sideOf(declarer) == parSide;
        const int level = played ? contract[0] - '0' : 0;
        const int strain = played ? strainOfLetter(contract[1]) : 0;
        if (pc.level >= 6) {
            ++f.parSlams;
            if (bySide && level >= 6) ++f.parSlamsBid;
        } else if (detail::isGame(pc.level, parStrain)) {
            ++f.parGames;
            if (bySide && detail::isGame(level, strain)) ++f.parGamesReached;
        }
    }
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
        if (detail::isGame(contract[0] - '0', strainOfLetter(contract[1]))) ++f.bigSidesGame;
    }
}

// Bids the board in BoardDeal to its end; false when a call broke the laws or the auction
// did not end. With `record`, each call is appended to it (trimmed, space-separated).
inline bool bidBoard(TableBidding& bidding, BiddingFigures& f, int level, bool passSeam,
                     std::string* record = nullptr) {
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
        if (record) {
            if (!record->empty()) *record += ' ';
            *record += trimmedCall(step.call);
            if (!step.rule) *record += '*';
        }
        if (step.error != 0 || !call || !laws.accept(seat, *call)) return false;
        if (!step.rule) ++f.simulatedCalls;
        if (call->kind == KindPass && forcingBefore && opened) ++f.forcingPasses;
        seat = NextSeat[seat];
    }
    return bidding.over();
}

// Bids boards first .. first + count - 1 at play level `level` twice: `seam` with every call
// the tables leave to judgement a pass (the engine before its judgement was written), and
// `judged` with the simulation choosing those calls. `auctions` holds, per board of the
// judged run, its calls (a call not chosen by a rule marked '*'), the contract, the par score
// (North-South) and the IMPs by which the contract misses it.
struct YardstickRun {
    BiddingFigures seam, judged;
    std::vector<std::string> auctions;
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
            std::string calls;
            const bool ended =
                bidBoard(bidding, *f, level, f == &run.seam, f == &run.judged ? &calls : nullptr);
            const int impsBefore = f->impsAway;
            if (ended) {
                scoreAuction(*f, deal, dealer, vul, dd, par, bidding);
            } else {
                ++f->illegal;
            }
            if (f == &run.judged) {
                const std::string end = ended ? trimmedCall(bidding.contract()) : "illegal";
                run.auctions.push_back(calls + " = " + end + "  (par " + std::to_string(par.score) +
                                       ", " + std::to_string(f->impsAway - impsBefore) +
                                       " IMPs away)");
            }
        }
    }
    return run;
}

}  // namespace quorvel::test
