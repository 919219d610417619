// PositionAnalysis: the HPLAY probe, the turn to the other side's chair, the trump pre-pass
// and the per-suit pass with its second trump phase. The reconciliation after each pass is in
// position_passes.cpp, the summary in position_summary.cpp.
#include <algorithm>
#include <bit>
#include <limits>
#include <type_traits>

#include "engine/position_analyzer.h"

namespace quorvel::engine {
namespace {

// Packs four bytes into one word with bytes[0] lowest, so {1, 2, 0, 0} gives 0x0201; the index
// uses it to fold whole seat arrays into the hash at once.
std::uint32_t word(const std::array<std::uint8_t, 4>& bytes) {
    return bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

// The key carries the packed position and every input field the index mixes in, plus the declarer,
// which the index leaves out; two inputs that share a slot are told apart by it.
HplayEntry keyOf(const PositionInput& in, const HplayPosition& position,
                 const AnalysisContext& ctx) {
    HplayEntry key;
    key.setPosition(position.packed);
    key.Leader = in.PaLeader;
    key.Strain = in.PaStrain;
    key.Side = in.PaSide;
    key.ViewRotated = ctx.viewRotated;
    key.Trumps = in.PaTrumps;
    key.Limits = in.PaLimits;
    key.DiscardWinner = in.PaDiscardWinner;
    key.DiscardSuit = in.PaDiscardSuit;
    key.Declarer = ctx.s.Contract.Declarer;
    return key;
}

// The small fields are shifted into y by 3, 1, 1, 3 and 3 bits, so a field wider than its shift
// overlaps the next one; the folded hash is xored with y and cut to 16 bits, so different inputs
// can meet in one slot.
std::uint16_t hplayIndex(const PositionInput& in, const HplayPosition& position,
                         const AnalysisContext& ctx) {
    const std::uint32_t h = position.hash ^ (word(in.PaTrumps) << 1) ^ (word(in.PaLimits) << 5);
    unsigned y = in.PaLeader;
    y = (y << 3) ^ in.PaStrain;
    y = (y << 1) ^ in.PaSide;
    y = (y << 1) ^ ctx.viewRotated;
    y = (y << 3) ^ in.PaDiscardWinner;
    y = (y << 3) ^ in.PaDiscardSuit;
    return static_cast<std::uint16_t>(foldHash(h) ^ y);
}

// A plain cast: values outside -128 to 127 wrap rather than saturate.
std::int8_t narrow(int value) {
    return static_cast<std::int8_t>(value);
}

}  // namespace

// Runs without the cache; in is taken by reference and comes back turned when PaSide is 1.
PositionSummary AnalysePositionUncached(PositionInput& in, const AnalysisContext& context) {
    return PositionAnalyzer(in, context).run();
}

// The hash takes row 3 of SuitKnowledge along with the holdings, so the same cards under other
// knowledge hash apart.
HplayPosition hplayPositionOf(const SuitSeatMasks& holding, const AnalysisContext& context) {
    return hashedPosition(holding, context.s.SuitKnowledge[3]);
}

// Fetches the slot a later PositionAnalysis with the same input and position will read; it must
// compute the index exactly as that call does.
void PrefetchPositionAnalysis(const PositionInput& in, const HplayPosition& position,
                              const AnalysisContext& context) {
    context.caches.Hplay.prefetch(hplayIndex(in, position, context));
}

// Hashes the holdings first; callers that already hold the position use the overload below.
PositionSummary PositionAnalysis(PositionInput& in, const AnalysisContext& context) {
    return PositionAnalysis(in, hplayPositionOf(in.PaHolding, context), context);
}

// Key and index are taken before the analysis because the analyzer may turn in and rewrite its
// leader, trumps and limits. On a miss the summary is written into the slot the lookup handed back
// in entered.
PositionSummary PositionAnalysis(PositionInput& in, const HplayPosition& position,
                                 const AnalysisContext& context) {
    const HplayEntry key = keyOf(in, position, context);
    HplayEntry* entered = nullptr;
    if (const HplayEntry* hit = context.caches.Hplay.lookup(
            hplayIndex(in, position, context), key, context.s.SearchCacheOff,
            context.s.CacheCounters[kHplay], &entered)) {
        return hit->Summary;
    }
    const PositionSummary summary = AnalysePositionUncached(in, context);
    entered->Summary = summary;
    return summary;
}

// seatMap starts as the real seats and is turned with the input. A leader of 0 or 1 keeps its code
// and any other leader becomes kOpponentsLead. The lead-side mark is 0 only when the root's side
// is analysed and it is not declarer's side. Passes repeat until passControl, given afterPass's
// verdict, returns false.
PositionSummary PositionAnalyzer::run() {
    for (int seat = 0; seat < 4; ++seat) seatMap[seat] = ctx.realSeat[seat];
    if (in.PaSide == 1) turn();
    firstLeadCode = in.PaLeader <= 1 ? in.PaLeader : kOpponentsLead;
    const int analysed = in.PaSide ^ ctx.viewRotated;
    const bool rootOurs = sideOf(ctx.s.RootSeat) == analysed;
    onLeadSideMark = rootOurs && !declarerSideAnalysed() ? 0 : 1;
    for (SuitRecord& record : records) record.NextLeadCode = firstLeadCode;
    if (suitStrain() && in.PaLimits[0] != kNoLimits) trumpPrePass();
    prepareSuitInputs();
    for (;;) {
        perSuitPass();
        if (!passControl(afterPass())) break;
    }
    return summarise();
}

// The analysed side is PaSide, flipped when the view is rotated.
bool PositionAnalyzer::declarerSideAnalysed() const {
    return (in.PaSide ^ ctx.viewRotated) == sideOf(ctx.s.Contract.Declarer);
}

// The other side's chair: new seat i is old seat kTurn [i], the order of play unchanged.
void PositionAnalyzer::turn() {
    // Builds an array of the same type with new element i taken from old element kTurn[i].
    const auto turned = [](const auto& old) {
        return std::remove_cvref_t<decltype(old)>{old[kTurn[0]], old[kTurn[1]], old[kTurn[2]],
                                                  old[kTurn[3]]};
    };
    for (int suit = 0; suit < 4; ++suit) {
        in.PaLength[suit] = turned(in.PaLength[suit]);
        in.PaHolding[suit] = turned(in.PaHolding[suit]);
    }
    in.PaTrumps = turned(in.PaTrumps);
    in.PaLimits = turned(in.PaLimits);
    seatMap = turned(seatMap);
    // The leader becomes the new index whose kTurn entry is the old leader; if none matches it
    // stays as it was.
    for (int seat = 0; seat < 4; ++seat) {
        if (in.PaLeader == kTurn[seat]) {
            in.PaLeader = static_cast<std::uint8_t>(seat);
            break;
        }
    }
}

// The high trumps of each hand that ruff without being overruffed.
void PositionAnalyzer::trumpPrePass() {
    // Hands 0 and 1 are the analysed side, 2 and 3 the opponents. theirs == 1 means the opponents'
    // only trump is the top one in play. Only TheirRun[0] values of 0 and 1 set an allowance; any
    // other value leaves both at 0.
    const int t = in.PaStrain;
    const auto& h = in.PaHolding[t];
    const std::uint16_t theirs = h[2] | h[3];
    oppTopTrumpOnly = theirs == 1;
    SuitInput trumps;
    trumps.SuitLength = in.PaSuitCount[t];
    trumps.SuitMask = h;
    const SuitRuns runs = SuitTopTricks(trumps);
    allowance = {0, 0};
    const int theirFirst = runs.TheirRun[0];
    // Each hand counts its trumps in our second run, less one when the opponent in hand + 2 holds
    // the top trump, unless both our hands hold trumps and that top trump is the opponents' only
    // one.
    if (theirFirst == 1) {
        const bool bothHave = h[0] != 0 && h[1] != 0;
        for (int hand = 0; hand < 2; ++hand) {
            allowance[hand] = std::popcount(unsigned(h[hand] & runs.OurRunMask[1]));
            if ((h[hand + 2] & 1) && !(bothHave && theirs == 1)) {
                allowance[hand] = std::max(allowance[hand] - 1, 0);
            }
        }
    } else if (theirFirst == 0) {
        // Each hand counts its trumps in our first run; when the opponents' second run is 1 and
        // they hold more than one trump, the second-run trumps are added, capped at the hand's
        // trump count and one less if hand + 2 holds a card of their second run.
        for (int hand = 0; hand < 2; ++hand) {
            allowance[hand] = std::popcount(unsigned(h[hand] & runs.OurRunMask[0]));
        }
        if (runs.TheirRun[1] == 1 && std::popcount(unsigned(theirs)) > 1) {
            for (int hand = 0; hand < 2; ++hand) {
                int add = std::min<int>(std::popcount(unsigned(h[hand] & runs.OurRunMask[1])),
                                        in.PaTrumps[hand]);
                if (h[hand + 2] & runs.TheirRunMask[1]) add = std::max(add - 1, 0);
                allowance[hand] += add;
            }
        } else if (allowance[0] + allowance[1] == 1) {
            allowance = {0, 0};  // a lone allowance of one is cleared
        }
    }
    // No hand may be allowed more high ruffs than the trumps it holds.
    for (int hand = 0; hand < 2; ++hand) {
        allowance[hand] = std::min<int>(allowance[hand], in.PaTrumps[hand]);
    }
}

// The index passed must be suitCacheIndex of this same input; input is taken by reference because
// the analysis plays its rounds on it.
SuitOutput PositionAnalyzer::analyse(SuitInput& input, std::uint16_t index) {
    return SuitAnalysis(input, index, caches.WlTable, ctx.s.SearchCacheOff != 0,
                        ctx.s.CacheCounters[kWlTable]);
}

// The holdings, trump lengths, risk marks and allowance caps of each suit: none of them
// changes from pass to pass.
void PositionAnalyzer::prepareSuitInputs() {
    std::array<std::uint8_t, 4> trumpCounts{};
    for (int seat = 0; seat < 4; ++seat) {
        trumpCounts[seat] = static_cast<std::uint8_t>(trumpLength(seat));
    }
    for (int suit = 0; suit < 4; ++suit) {
        SuitInput& si = fixedInputs[suit];
        si.SuitLength = in.PaSuitCount[suit];
        si.SuitCount = in.PaLength[suit];
        si.SuitMask = in.PaHolding[suit];
        si.TrumpCounts = trumpCounts;
        si.IsTrump = suitStrain() && suit == in.PaStrain ? 1 : 0;
        // Either of the analysed side's real seats shown out in the suit clears its risk mark.
        const bool shownOut =
            ctx.s.ShownOut[suit][realSeat(0)] != 0 || ctx.s.ShownOut[suit][realSeat(1)] != 0;
        const std::uint8_t risk = shownOut ? 0 : onLeadSideMark;
        si.RiskMark = {risk, risk};
        si.OppTopTrumpOnly = oppTopTrumpOnly;
        for (int hand = 0; hand < 2; ++hand) {
            int limit = std::numeric_limits<int>::max();
            // Over an opponent void with a higher trump the allowance is what partner's
            // length leaves.
            const int opp = hand + 2;
            if (suitStrain() && !si.IsTrump) {
                const auto& trumps = in.PaHolding[in.PaStrain];
                if (in.PaLength[suit][hand] == 0 && in.PaLength[suit][opp] == 0 && trumps[hand] &&
                    trumps[opp]) {
                    // Bit 0 is the top card, so countr_zero gives the position of a hand's highest
                    // trump. The limit applies only when the opponent lacks the top trump yet
                    // outranks the hand; with partner holding 4 cards the limit is 3.
                    const int oppTop = std::countr_zero(unsigned(trumps[opp]));
                    if (oppTop != 0 && oppTop < std::countr_zero(unsigned(trumps[hand]))) {
                        limit = std::max(in.PaLength[suit][1 - hand] - 1, 0);
                    }
                }
            }
            allowanceLimit[suit][hand] = limit;
        }
    }
}

// The input of a suit in this pass. Each byte array is stored as one word: SuitAnalysis
// reads them as words at once, and a word read over separate byte writes stalls.
void PositionAnalyzer::makeSuitInput(int suit, SuitInput& si) const {
    using Bytes2 = std::array<std::uint8_t, 2>;
    using Bytes4 = std::array<std::uint8_t, 4>;
    // Starts from the fixed input; only entries, lead code, seat trumps and ruff allowance change
    // per pass.
    si = fixedInputs[suit];
    const bool trumpSuit = si.IsTrump != 0;
    const SuitRecord& record = records[suit];
    std::uint8_t lead = firstLeadCode;
    bool sideRuffs = true;
    // The first pass has no records yet, so both hands get 10 entries.
    if (pass == 0) {
        si.Entries = {10, 10};
    } else {
        std::array<unsigned, 2> entries{};
        for (int hand = 0; hand < 2; ++hand) {
            // Entries are the ones used plus the bonus, floored at 0, plus the moved ones; the
            // trump suit keeps at least what pass 0 used, and each count is clamped to a byte.
            int e = std::max(record.r.EntriesUsed[hand] + record.EntryBonus[hand], 0) +
                    record.Moved[hand];
            if (trumpSuit) e = std::max(e, savedTrumpEntries[hand]);
            entries[hand] = static_cast<unsigned>(std::clamp(e, 0, 255));
        }
        si.Entries =
            std::bit_cast<Bytes2>(static_cast<std::uint16_t>(entries[0] | entries[1] << 8));
        lead = record.NextLeadCode;
        // Lead code 6 becomes an opponents' lead if the suit used any entry; otherwise the first
        // lead stands and our hands' trumps are left at 0 for this suit.
        if (lead == 6) {
            if (record.r.EntriesUsed[0] + record.r.EntriesUsed[1] > 0) {
                lead = kOpponentsLead;
            } else {
                lead = firstLeadCode;
                sideRuffs = false;
            }
        }
    }
    si.LeadCode = lead;
    // The trump suit and notrump keep the fixed input's trumps and allowance.
    if (trumpSuit || !suitStrain()) return;
    const auto byte = [](int trumps) {
        return static_cast<std::uint32_t>(std::clamp(trumps, 0, 0x7F));
    };
    // Each seat's trumps fill a byte clamped to 0-127, opponents in bytes 2 and 3; the bytes land
    // in seat order on a little-endian target.
    std::uint32_t seatTrumps = byte(passTrumps[2]) << 16 | byte(passTrumps[3]) << 24;
    if (sideRuffs) {
        seatTrumps |= byte(std::min(passTrumps[0], ruffCap[0])) |
                      byte(std::min(passTrumps[1], ruffCap[1])) << 8;
    }
    si.SeatTrumps = std::bit_cast<Bytes4>(seatTrumps);
    std::array<unsigned, 2> allowance{};
    for (int hand = 0; hand < 2; ++hand) {
        // An uncapped suit's limit is the int maximum, so passAllowance alone decides; a negative
        // result is floored at 0.
        const int cap = std::min(passAllowance[hand], allowanceLimit[suit][hand]);
        allowance[hand] = static_cast<unsigned>(std::max(cap, 0));
    }
    si.RuffAllowance =
        std::bit_cast<Bytes2>(static_cast<std::uint16_t>(allowance[0] | allowance[1] << 8));
}

void PositionAnalyzer::perSuitPass() {
    // Every total is reset here, so each pass starts from the input's trumps and the pre-pass
    // allowance.
    ruffTrumps = {0, 0};
    ruffsInSuit = {};
    for (int seat = 0; seat < 4; ++seat) passTrumps[seat] = in.PaTrumps[seat];
    passAllowance = allowance;
    highRuffsTotal = {0, 0};
    ruffChancesTotal = {0, 0};
    leadSuit.fill(kNoSuit);
    secondRunTrump = {0, 0};
    delayedTotal = 0;
    dependentTotal = 0;
    topTricksTotal = 0;
    // The four look-ups' memory is fetched together. A suit's input changes on the way only
    // through the trumps and ruff allowances the suits before it use up: while those stay
    // as they were, the input made for the fetch serves.
    const bool prefetched = !ctx.s.SearchCacheOff;
    std::array<SuitInput, 4>& inputs = passInputs;
    std::array<std::uint16_t, 4>& indices = passIndices;
    if (prefetched) {
        // Suits go from 3 down to 0, the same order as the analysis loop below.
        for (int suit = 3; suit >= 0; --suit) {
            makeSuitInput(suit, inputs[suit]);
            indices[suit] = suitCacheIndex(inputs[suit]);
            caches.WlTable.prefetch(indices[suit]);
        }
    }
    const std::array<int, 4> startTrumps = passTrumps;
    const std::array<int, 2> startAllowance = passAllowance;
    // Compares against the pass's start; once an earlier suit has used trumps or allowance, each
    // later suit builds its input afresh.
    const auto unchanged = [&] {
        for (int seat = 0; seat < 4; ++seat) {
            if (passTrumps[seat] != startTrumps[seat]) return false;
        }
        return passAllowance[0] == startAllowance[0] && passAllowance[1] == startAllowance[1];
    };
    for (int suit = 3; suit >= 0; --suit) {
        SuitInput& input = inputs[suit];
        std::uint16_t index = indices[suit];
        // Without the prefetch the inputs array holds nothing built in this pass, so every suit is
        // built here.
        if (!prefetched || !unchanged()) {
            makeSuitInput(suit, input);
            index = suitCacheIndex(input);
        }
        // The analysis plays its rounds on the input.
        const std::uint8_t leadCode = input.LeadCode;
        SuitOutput result = analyse(input, index);
        // The trump suit is only measured here: it is neither adjusted nor added to the totals
        // until the second phase. With no trump tricks on an opponents' lead, a chance of 3 counts
        // 2.
        if (suitStrain() && suit == in.PaStrain) {
            // First trump phase: the trump tricks by the times the lead is lost.
            trumpWinners = result.Tricks;
            if (trumpWinners == 0 && leadCode == kOpponentsLead && result.Chance >= 1) {
                trumpWinners = result.Chance - 1;
            }
            trumpByLoss = {result.Tricks + result.Chance, result.LengthTricks, result.DelayedTricks,
                           0};
            if (pass == 0) savedTrumpEntries = {result.EntriesUsed[0], result.EntriesUsed[1]};
            records[suit].r = result;
            continue;
        }
        adjustSuit(suit, result);
        records[suit].r = result;
        records[suit].Moved = {0, 0};
        // Only a suit whose tricks are all top tricks offers ruff entries.
        if (result.Tricks == result.TopTricks) ruffEntries(suit);
        addToTotals(suit);
    }
    if (suitStrain()) secondTrumpPhase();
    lastPassRuffs = ruffTrumps;
}

// The chance of a suit becomes a plan when another suit gives its long hand an entry; the
// sampler's reading of a suit takes a trick off declarer's side.
void PositionAnalyzer::adjustSuit(int suit, SuitOutput& r) {
    const auto& len = in.PaLength;
    // A chance without length tricks in a suit of unequal lengths becomes length tricks when some
    // other non-trump suit, held twice or more by both hands, gives the long hand an entry: it
    // holds the second and third cards while neither hand has the top, or it holds the second card
    // and partner the top. The opponents must not both hold trumps while each holds at most one
    // card of that suit.
    if (r.Chance > 0 && r.LengthTricks == 0 && len[suit][0] != len[suit][1]) {
        const int longHand = len[suit][0] > len[suit][1] ? 0 : 1;
        for (int x = 0; x < 4; ++x) {
            if (x == suit || (suitStrain() && x == in.PaStrain)) continue;
            if (len[x][0] < 2 || len[x][1] < 2) continue;
            const std::uint16_t l = in.PaHolding[x][longHand];
            const std::uint16_t o = in.PaHolding[x][1 - longHand];
            const bool entry =
                ((l & 0b110) == 0b110 && !(l & 1) && !(o & 1)) || ((l & 0b10) && (o & 1));
            const bool oppsRuff =
                in.PaTrumps[2] > 0 && in.PaTrumps[3] > 0 && len[x][2] <= 1 && len[x][3] <= 1;
            if (entry && !oppsRuff) {
                r.LengthTricks = r.Chance;
                r.Tempo = kTempoNoLoss;
                r.Chance = 0;
                break;
            }
        }
    }
    const auto& knowledge = ctx.s.SuitKnowledge;
    const int mark = knowledge[0][suit];
    // The marks apply only when declarer's side is analysed and row 3 of the knowledge is 1 for
    // the suit.
    if (!declarerSideAnalysed() || mark == 0 || knowledge[3][suit] != 1) return;
    const int expected = knowledge[1][suit];
    const int l0 = len[suit][0];
    const int l1 = len[suit][1];
    const int total = l0 + l1;
    // With 3 and 2 cards against an expected 6 the total plus one reaches it: mark 3 takes a
    // delayed trick, 2 a length trick when more than one, 1 a trick of a risky suit holding more
    // than two.
    if (l0 >= 2 && l1 >= 2 && total >= 5 && total + 1 >= expected) {
        if (mark == 3 && r.DelayedTricks > 0) {
            --r.DelayedTricks;
        } else if (mark == 2 && r.LengthTricks > 1) {
            --r.LengthTricks;
        } else if (mark == 1 && r.Risky > 0 && r.Tricks > 2) {
            --r.Tricks;
        }
    } else if (l0 >= 1 && l1 >= 1 && (total + 2 == expected || total + 3 == expected)) {
        const std::uint16_t side = in.PaHolding[suit][0] | in.PaHolding[suit][1];
        if ((side & 7) == 0b010 && (mark == 3 || mark == 2) && r.LengthTricks > 0) {
            if (--r.LengthTricks == 0) r.Tempo = kTempoNone;
        } else if ((side & 3) == 1 && r.Risky > 0 && (mark == 2 || mark == 1) && r.Tricks > 1) {
            --r.Tricks;
        }
    }
}

void PositionAnalyzer::addToTotals(int suit) {
    const SuitOutput& r = records[suit].r;
    for (int hand = 0; hand < 2; ++hand) {
        // Ruffs use up the hand's trumps and high ruffs its allowance, each floored at 0, so later
        // suits in the pass see less.
        ruffTrumps[hand] += r.Ruffs[hand];
        passTrumps[hand] = std::max(passTrumps[hand] - r.Ruffs[hand], 0);
        passAllowance[hand] = std::max(passAllowance[hand] - r.HighRuffs[hand], 0);
        highRuffsTotal[hand] += r.HighRuffs[hand];
        ruffChancesTotal[hand] += r.RuffChances[hand];
    }
    ruffsInSuit[suit] = r.Ruffs[0] + r.Ruffs[1];
    // A value of 2 or 3 names the opponent seat that ruffs; a lone trump there becomes
    // kUnlimitedTrumps.
    if (r.OpponentRuffs == 2 || r.OpponentRuffs == 3) {
        int& trumps = passTrumps[r.OpponentRuffs];
        if (trumps == 1) trumps = kUnlimitedTrumps;
    }
    delayedTotal += r.DelayedTricks;
    if (r.Risky > 0) dependentTotal += std::max(r.Tricks - r.TopTricks, 0);
    topTricksTotal += std::min(r.TopTricks, r.Tricks);
    if (r.LeadAfter < 4) leadSuit[r.LeadAfter] = suit;
}

// The trump suit again, with the trumps each hand plans to spend on ruffs taken out: its
// high ruffs from the top, the rest from the bottom.
void PositionAnalyzer::secondTrumpPhase() {
    const int t = in.PaStrain;
    SuitInput si;
    makeSuitInput(t, si);
    for (int hand = 0; hand < 2; ++hand) {
        // Ruffs count planned ruffs and ruff chances, capped at the hand's trumps. With 3 trumps,
        // 2 ruffs and 1 longer opposing trump the hand is skipped; with 2 trumps, 2 ruffs and none
        // opposing its trumps come out.
        const int ruffs =
            std::min(ruffTrumps[hand] + ruffChancesTotal[hand], int{in.PaTrumps[hand]});
        const int length = si.SuitCount[hand];
        const int theirs = oppLongerTrumps();
        if (ruffs <= 0 || length > ruffs + theirs || (length == ruffs + theirs && theirs > 0)) {
            continue;
        }
        const int limit = in.PaLimits[0] == kNoLimits ? 0 : in.PaLimits[hand];
        // High ruffs are at least the smaller of ruffs and the limit, and never more than ruffs.
        const int high = std::min(std::max(highRuffsTotal[hand], std::min(ruffs, limit)), ruffs);
        std::uint16_t cards = 0;
        std::uint16_t left = si.SuitMask[hand];
        for (int i = 0; i < high && left; ++i) {
            // The lowest set bit is the highest trump left, so high ruffs go from the top; the
            // loop below takes the highest set bit, the lowest card.
            const std::uint16_t card = static_cast<std::uint16_t>(left & -left);
            cards |= card;
            left &= ~card;
        }
        for (int i = 0; i < ruffs - high && left; ++i) {
            const std::uint16_t card = BitOfRank(std::bit_width(unsigned(left)) - 1);
            cards |= card;
            left &= ~card;
        }
        RemoveCards(si, cards);
    }
    for (int seat = 0; seat < 4; ++seat) si.TrumpCounts[seat] = si.SuitCount[seat];
    // Kept before the analysis plays on si, for the run test below.
    const SuitInput reduced = si;
    SuitOutput result = analyse(si, suitCacheIndex(si));
    // The chance is folded into the tricks; entries keep at least pass 0's.
    result.Tricks = narrow(result.Tricks + result.Chance);
    result.Chance = 0;
    for (int hand = 0; hand < 2; ++hand) {
        result.EntriesUsed[hand] =
            narrow(std::max<int>(result.EntriesUsed[hand], savedTrumpEntries[hand]));
    }
    if (result.LengthTricks + result.DelayedTricks > 0) {
        const SuitRuns runs = SuitTopTricks(reduced);
        for (int hand = 0; hand < 2; ++hand) {
            const bool secondRun = reduced.SuitMask[hand] & runs.OurRunMask[1];
            const bool keeps = trumpLength(hand) - ruffTrumps[hand] >= oppLongerTrumps();
            secondRunTrump[hand] = secondRun && keeps ? 1 : 0;
        }
    }
    records[t].r = result;
    // Adding the trump record here counts its ruffs and tricks once per pass.
    addToTotals(t);
}

// Trims the tricks to c, floored at 0, and moves the excess into Chance: 5 tricks and chance 1
// capped at 3 give 3 and 3.
void PositionAnalyzer::cap(int suit, int c) {
    SuitOutput& r = records[suit].r;
    c = std::max(c, 0);
    if (r.Tricks <= c) return;
    r.Chance = narrow(r.Chance + r.Tricks - c);
    r.Tricks = narrow(c);
}

}  // namespace quorvel::engine
