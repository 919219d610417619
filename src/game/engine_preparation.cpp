// What the engine is given before a computer call or card, apart from the drivers, so that
// the auto player bids and plays with the same preparation: the bidding-table switch, the
// aggressiveness rows, the human-seat bytes and the defenders' carding agreements.
#include "game/engine_preparation.h"

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::game {

namespace {

using engine::EngineOptions;

// Rows for types 1 to 4 in that order; aggressivenessOfType reads entry type - 1. Only the penalty
// rows differ between the types, and types 2 and 3 are the same.
const AggressivenessTable kAggressiveness[4] = {
    {{21, 19, 17, 14, 11, 9, 8}, {0, 18, 20, 23, 25, 28, 32, 36}, {0, 20, 23, 25, 33, 33, 33, 37}},
    {{20, 18, 16, 13, 10, 8, 7}, {0, 18, 20, 23, 25, 28, 32, 36}, {0, 20, 23, 25, 33, 33, 33, 37}},
    {{20, 18, 16, 13, 10, 8, 7}, {0, 18, 20, 23, 25, 28, 32, 36}, {0, 20, 23, 25, 33, 33, 33, 37}},
    {{19, 17, 15, 12, 9, 7, 6}, {0, 18, 20, 23, 25, 28, 32, 36}, {0, 20, 23, 25, 33, 33, 33, 37}},
};

// A whole-block copy of the loaded table into the side's current block, then the engine is pointed
// at the current block. An n outside 0 to kMaxBiddingTables - 1, or a block not yet allocated,
// leaves the current table and pointer as they were.
void selectTable(int side, int n) {
    state::QVglob& g = Glob;
    if (n < 0 || n >= state::kMaxBiddingTables) return;
    const auto& loaded = g.TableBlocks[side][n];
    auto& current = g.CurrentTableBlocks[side];
    if (!loaded || !current) return;
    *current = *loaded;
    engine::Engine.auction.CurrentTablePointers[side] = current->data();
}

// ContractText starts with the level digit and then the strain letter: "4N" is notrump at level 4.
// An empty text gives level 0, and a one-character text never counts as notrump.
bool notrumpContract() {
    return Glob.ContractText.size() >= 2 && Glob.ContractText[1] == 'N';
}
int contractLevel() {
    return Glob.ContractText.size() >= 1 ? Glob.ContractText[0] - '0' : 0;
}

std::uint8_t byte(int value) {
    return state::engineOptionByte(value);
}

}  // namespace

// Out-of-range types are clamped: 0 or below reads the type 1 rows, 7 reads the type 4 rows.
const AggressivenessTable& aggressivenessOfType(int type) {
    return kAggressiveness[std::clamp(type, 1, 4) - 1];
}

void SelectBiddingTableNS(int n) {
    selectTable(0, n);
}

void SelectBiddingTableEW(int n) {
    selectTable(1, n);
}

void WriteHumanSeats() {
    const state::QVglob& g = Glob;
    for (int seat = 0; seat < 4; ++seat) {
        // Only User and RemoteHuman seats count as human; every other seat kind writes 0.
        EngineOptions.HumanSeats[seat] = g.SeatKinds[seat] == state::seat_kind::User ||
                                                 g.SeatKinds[seat] == state::seat_kind::RemoteHuman
                                             ? 1
                                             : 0;
    }
    // These options are applied after SeatKinds, so they win: a human North-South still reads as
    // computer when RegardNSasComputer is 1.
    if (Config.RegardNSasComputer == 1) {
        EngineOptions.HumanSeats[engine::North] = 0;
        EngineOptions.HumanSeats[engine::South] = 0;
    }
    if (Config.RegardEWasComputer == 1) {
        EngineOptions.HumanSeats[engine::East] = 0;
        EngineOptions.HumanSeats[engine::West] = 0;
    }
}

void PrepareEngineForCall(int seat) {
    // Seats 0-1 give side 0 and seats 2-3 give side 1. The mask also folds larger numbers: seat 6
    // is 6 & 3 = 2, so side 1.
    const int side = (seat & 3) / 2;
    const int type = side == 0 ? Config.BiddingAggressivenessNS : Config.BiddingAggressivenessEW;
    const AggressivenessTable& rows = aggressivenessOfType(type);
    auto& params = engine::Engine.auction.AggressivenessParams;
    params.Penalty = rows.penalty;
    params.SuitPoints = rows.suitPoints;
    params.NotrumpPoints = rows.notrumpPoints;
    // The type byte is clamped the same way as the row lookup, so the engine's type always names
    // the rows just copied.
    EngineOptions.AggressivenessType = static_cast<std::uint8_t>(std::clamp(type, 1, 4));
    // AlertFileDigits holds the side's own system at index side and its second-and-fourth-seat
    // system at 2 + side; the engine gets both.
    engine::Engine.auction.ConventionDigits = {
        static_cast<std::uint8_t>(Glob.AlertFileDigits[side]),
        static_cast<std::uint8_t>(Glob.AlertFileDigits[2 + side])};
    engine::Engine.auction.HintMode = 0;
}

void CopyLinkMode() {
    EngineOptions.OneHandPlay = state::engineOptionByte(Config.OneHandPlay);
}

void CopyCardingOptions() {
    const state::QVglob& g = Glob;
    // The defenders' agreements: North-South's when East or West declares.
    const int defenders = (g.Declarer == engine::East || g.Declarer == engine::West) ? 0 : 1;
    const state::SideSignals& s = Config.Signals[defenders];
    auto& o = EngineOptions;
    const bool notrump = notrumpContract();
    int leadFromAK = notrump ? s.LeadFromAKNt : s.LeadFromAKSuit;
    // Against a suit contract at level 5 or higher, KfromAKvs5Level forces lead-from-AK to 0
    // whatever the side's setting. For "5H" that is level 5, not notrump, so 0; for "5N" the
    // notrump setting stands.
    if (s.KfromAKvs5Level == 1 && !notrump && contractLevel() >= 5) leadFromAK = 0;
    o.LeadFromAK = byte(leadFromAK);
    // With CountSig4Round on, count signals are 1 through trick 7 and 0 from trick 8; otherwise
    // the side's CountSignal is used unchanged.
    o.CountSignal = byte(s.CountSig4Round == 1 ? (g.TrickNumber <= 7 ? 1 : 0) : s.CountSignal);
    o.UpsideDownAttitude = byte(s.UpsideDownAttitude);
    o.UpsideDownCount = byte(s.UpsideDownCount);
    // LenLeadLowestSuit forces 3 for suit contracts in every case, but for notrump only while
    // TrustNewLeadJack is off.
    o.LengthLeadNt = byte(s.LenLeadLowestSuit == 1 && s.TrustNewLeadJack == 0 ? 3 : s.LengthLeadNt);
    o.LengthLeadSuit = byte(s.LenLeadLowestSuit == 1 ? 3 : s.LengthLeadSuit);
    o.LeadFromxxxNt = byte(s.LeadFromxxxNt);
    o.LeadFromxxxSuit = byte(s.LeadFromxxxSuit);
    o.LeadFromxxxxNt = byte(s.LeadFromxxxxNt);
    o.LeadFromxxxxSuit = byte(s.LeadFromxxxxSuit);
    o.LeadFromxxxxxNt = byte(s.LeadFromxxxxxNt);
    o.LeadFromxxxxxSuit = byte(s.LeadFromxxxxxSuit);
    o.ZeroTwoLeadNt = byte(s.ZeroTwoLeadNt);
    o.ZeroTwoLeadSuit = byte(s.ZeroTwoLeadSuit);
    o.RusinowLeadNt = byte(s.RusinowLeadNt);
    o.RusinowLeadSuit = byte(s.RusinowLeadSuit);
    o.Lead10Nt = byte(s.Lead10Nt);
    o.Lead10Suit = byte(s.Lead10Suit);
    o.LeadFromHxx = byte(s.LeadFromHxx);
    o.LeadFrom9xxx = byte(s.LeadFrom9xxx);
    o.Treat10AsSmall = byte(s.Treat10AsSmall);
    o.Lead2ndIf109 = byte(s.Lead2ndIf109);
    o.CountSig4Round = byte(s.CountSig4Round);
    o.TrustNewLeadJack = byte(s.TrustNewLeadJack);
    o.LowFromxx = byte(s.LowFromxx);
    // When TrustLengthLeadNTonly is not 1, TrustLengthLead keeps whatever value EngineOptions
    // already holds.
    if (Config.TrustLengthLeadNTonly == 1) o.TrustLengthLead = notrump ? 1 : 0;
    // The defenders are the seat after declarer and its partner. This reads the HumanSeats bytes,
    // so it reflects the last WriteHumanSeats. Signals are trusted when the option is on or when
    // neither defender is human.
    const int first = state::NextSeat[g.Declarer & 3];
    const int second = engine::partnerOf(first);
    const bool humanDefender = o.HumanSeats[first] != 0 || o.HumanSeats[second] != 0;
    o.TrustSignals = Config.TrustSignals == 1 || !humanDefender ? 1 : 0;
}

}  // namespace quorvel::game
