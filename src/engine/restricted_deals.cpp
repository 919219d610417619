// Restricted deal generation.
#include "engine/restricted_deals.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/deal_evaluation.h"
#include "engine/engine_state.h"
#include "engine/entry_convention.h"
#include "engine/random_dealer.h"

namespace quorvel::engine {
namespace {

// Start of the best-distance search in dealOneBoard, so that the first try with any smaller
// distance becomes the kept deal.
constexpr int kNoDistance = 32767;

// Null leaves ShowRestrictionResults doing nothing; it is set through setRestrictionProgressHook.
RestrictionProgressHook progressHook = nullptr;

// How far value lies outside [min, max], 0 inside: 9 against 12-14 gives 3, and 16 gives 2.
int rangeDistance(int value, int min, int max) {
    if (value < min) return min - value;
    if (value > max) return value - max;
    return 0;
}

// Distributional points as the conditions count them: one less when not zero.
int conditionDp(int seat) {
    // A DP of 3 counts as 2, while 0 stays 0.
    const int dp = Engine.dealer.Evaluation.EvDP[seat];
    return dp == 0 ? 0 : dp - 1;
}

// Only per-seat HCP and suit lengths reach the dealer's request, so RandomDealer steers toward
// them. Closed suits and card flags are cleared, so no card is withheld or forced. DP, TP, honours
// and North-South totals are checked only afterwards, by DealDistance.
void setRequestFromConditions() {
    const auto& c = Engine.deals.DealConditions;
    auto& request = Engine.dealer.DealRequest;
    request.HandSize = 13;
    for (auto& row : request.SuitClosed) row.fill(0);
    for (auto& row : request.CardFlags) row.fill(0);
    for (int seat = 0; seat < 4; ++seat) {
        request.HCPMin[seat] = c.MinHCP[seat];
        request.HCPMax[seat] = c.MaxHCP[seat];
        for (int suit = 0; suit < 4; ++suit) {
            // The flat index suit * 4 + seat is the layout DealDistance reads too.
            request.LenMin[suit][seat] = c.MinLen[suit * 4 + seat];
            request.LenMax[suit][seat] = c.MaxLen[suit * 4 + seat];
        }
    }
}

// The tries of one board: the first deal at distance 0, else the closest (the earlier of
// two at the same distance). Returns the board's DealSatisfied flag.
std::uint8_t dealOneBoard(int tries) {
    auto& dealer = Engine.dealer;
    int bestDistance = kNoDistance;
    // Holds the hands from before any try until the first try below kNoDistance replaces them.
    auto bestHands = dealer.DealtHands;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        // Each call moves the seeds 104 steps on, so every try and every later board draws fresh
        // numbers.
        RandomDealer();
        EvaluateDeal();
        const int distance = DealDistance();
        // The hit's hands are left in DealtHands as dealt.
        if (distance == 0) return kConditionsMet;
        if (distance < bestDistance) {
            bestDistance = distance;
            bestHands = dealer.DealtHands;
        }
    }
    // The closest try is restored, but Evaluation still describes the last try, so the caller
    // evaluates again.
    dealer.DealtHands = bestHands;
    return kConditionsNotMet;
}

}  // namespace

// Each minimum starts at zero and each maximum at its widest value, as a base for the caller to
// narrow.
DealConditionRecord openDealConditions() {
    DealConditionRecord c{};
    c.MinHCP.fill(0);
    c.MaxHCP.fill(37);
    c.MinDP.fill(0);
    c.MaxDP.fill(15);
    c.MinTP.fill(0);
    c.MaxTP.fill(37);
    c.MinLen.fill(0);
    c.MaxLen.fill(13);
    c.MinHonours.fill(0);
    c.MaxHonours.fill(5);
    c.NsMinHCP = 0;
    c.NsMaxHCP = 40;
    c.NsMinDP = 0;
    c.NsMaxDP = 30;
    c.NsMinTP = 0;
    c.NsMaxTP = 60;
    c.NsMinLen.fill(0);
    c.NsMaxLen.fill(13);
    c.NsMinHonours.fill(0);
    c.NsMaxHonours.fill(5);
    return c;
}

// Length distances count double. For example, West holding 3 spades against MinLen 5 adds 4, and
// 10 HCP against 12-37 adds 2. The pair sums for North-South are weighed the same way.
int DealDistance() {
    const auto& c = Engine.deals.DealConditions;
    const auto& ev = Engine.dealer.Evaluation;
    int d = 0;
    for (const int hand : {West, East, South, North}) {
        for (int suit = Spades; suit >= Clubs; --suit) {
            const int i = suit * 4 + hand;
            d += 2 * rangeDistance(ev.EvLen[suit][hand], c.MinLen[i], c.MaxLen[i]);
            d += rangeDistance(ev.EvHonours[suit][hand], c.MinHonours[i], c.MaxHonours[i]);
        }
        const int hcp = ev.EvHCP[hand];
        // The adjusted DP counts alone and, added to HCP, as total points.
        const int dp = conditionDp(hand);
        d += rangeDistance(hcp, c.MinHCP[hand], c.MaxHCP[hand]);
        d += rangeDistance(dp, c.MinDP[hand], c.MaxDP[hand]);
        d += rangeDistance(dp + hcp, c.MinTP[hand], c.MaxTP[hand]);
    }
    for (int suit = Spades; suit >= Clubs; --suit) {
        const int length = ev.EvLen[suit][North] + ev.EvLen[suit][South];
        const int honours = ev.EvHonours[suit][North] + ev.EvHonours[suit][South];
        d += 2 * rangeDistance(length, c.NsMinLen[suit], c.NsMaxLen[suit]);
        d += rangeDistance(honours, c.NsMinHonours[suit], c.NsMaxHonours[suit]);
    }
    const int hcp = ev.EvHCP[North] + ev.EvHCP[South];
    const int dp = conditionDp(North) + conditionDp(South);
    d += rangeDistance(hcp, c.NsMinHCP, c.NsMaxHCP);
    d += rangeDistance(dp, c.NsMinDP, c.NsMaxDP);
    d += rangeDistance(dp + hcp, c.NsMinTP, c.NsMaxTP);
    return d;
}

Status GenerateRestrictedDeals(std::int32_t& BoardCount, std::int32_t& Seed1, std::int32_t& Seed2,
                               std::int32_t& TriesPerBoard) {
    // Every argument is checked before any state changes; a failure returns without touching the
    // slots.
    ArgumentCheck check("GenerateRestrictedDeals");
    check.word("BoardCount", BoardCount).word("Seed1", Seed1).word("Seed2", Seed2);
    check.range("BoardCount", BoardCount, 0, kMaxBoards);
    check.range("TriesPerBoard", TriesPerBoard, 1, INT32_MAX);
    if (auto status = check.result(); !status) return status;

    auto& slots = Engine.auction.Slots;
    slots.BoardCount = static_cast<std::uint16_t>(BoardCount);
    slots.Seed1 = static_cast<std::uint16_t>(Seed1);
    slots.Seed2 = static_cast<std::uint16_t>(Seed2);
    slots.TriesPerBoard = TriesPerBoard;

    auto& deals = Engine.deals;
    auto& dealer = Engine.dealer;
    // The other boards keep kNotGenerated, which RestrictionResultTexts skips.
    deals.SessionDeals.SessionDealCount = static_cast<std::uint8_t>(slots.BoardCount);
    deals.DealSatisfied.fill(kNotGenerated);
    // The request is set once for all boards, and the seeds come from the arguments, so the same
    // arguments give the same session.
    setRequestFromConditions();
    dealer.RSEED1 = slots.Seed1;
    dealer.RSEED2 = slots.Seed2;
    Engine.inference.SeatInference.OpeningBid.Seat = NoSeat;
    dealer.EvTrumpSuit = 255;
    for (int board = 0; board < slots.BoardCount; ++board) {
        // Vulnerability repeats every 16 boards and the dealer every 4.
        deals.SessionDeals.Vulnerability[board] =
            static_cast<std::uint8_t>(VulnerabilityCycle[board % 16]);
        deals.SessionDeals.Dealer[board] = static_cast<std::uint8_t>(DealerCycle[board % 4]);
        const std::uint8_t flag = dealOneBoard(slots.TriesPerBoard);
        // The kept hands are re-evaluated, since Evaluation may describe a rejected later try.
        // PackDeal then turns DealtHands into masks.
        EvaluateDeal();
        PackDeal();
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) {
                // PackedDeal is [suit][seat], while SessionDeals stores [board][seat][suit].
                deals.SessionDeals.Deals[board][seat][suit] = dealer.PackedDeal[suit][seat];
            }
        }
        deals.DealSatisfied[board] = flag;
        // With one try per board, the progress hook is never called.
        if (slots.TriesPerBoard != 1) ShowRestrictionResults();
    }
    // The values written back are the ones held in the slots after their 16-bit casts.
    BoardCount = slots.BoardCount;
    Seed1 = slots.Seed1;
    Seed2 = slots.Seed2;
    TriesPerBoard = slots.TriesPerBoard;
    return success();
}

std::array<std::string, 2> RestrictionResultTexts() {
    std::string all;
    for (const std::uint8_t flag : Engine.deals.DealSatisfied) {
        // Only met and not-met flags add a letter, so the string lists dealt boards in order.
        if (flag == kConditionsMet) all += 'O';
        if (flag == kConditionsNotMet) all += 'X';
    }
    // The first 16 letters and the next 16; the second is empty for 16 boards or fewer.
    return {all.substr(0, 16), all.size() > 16 ? all.substr(16, 16) : std::string()};
}

// The previous hook comes back so the caller can restore it.
RestrictionProgressHook setRestrictionProgressHook(RestrictionProgressHook hook) {
    const RestrictionProgressHook previous = progressHook;
    progressHook = hook;
    return previous;
}

void ShowRestrictionResults() {
    if (progressHook != nullptr) progressHook();
}

void ApplyDealChoices(int dealerChoice, int vulnerabilityChoice) {
    auto& session = Engine.deals.SessionDeals;
    // A value outside 0-3 keeps the rotation the generator gave.
    if (dealerChoice >= 0 && dealerChoice <= 3) {
        session.Dealer.fill(static_cast<std::uint8_t>(dealerChoice));
    }
    if (vulnerabilityChoice >= 0 && vulnerabilityChoice <= 3) {
        session.Vulnerability.fill(static_cast<std::uint8_t>(vulnerabilityChoice));
    }
}

}  // namespace quorvel::engine
