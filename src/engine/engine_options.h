// EngineOptions: the option bytes that game control and the option dialogs write into the
// engine before it is entered. The engine reads them and writes only ManualInfo.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::engine {

// The fixed-seed setting: with SeedStart1 at this value every call of a board is computed
// from the same seeds.
inline constexpr std::uint16_t kFixedSeed1 = 12345;
inline constexpr std::uint16_t kFixedSeed2 = 43517;

// OneHandPlay with no link; any other value is a link mode of the configuration.
inline constexpr std::uint8_t kNoLink = 0;

struct EngineOptionBytes {
    // Texts: 1 writes a ten "T", 2 writes it "10".
    std::uint8_t T10 = 1;

    // Lead and carding bytes of the defending side, copied by the play driver before each
    // card (each holds the value of the signal option of the same name).
    std::uint8_t LeadFromAK = 0;
    std::uint8_t LengthLeadNt = 0, LengthLeadSuit = 0;
    std::uint8_t LeadFromxxxNt = 0, LeadFromxxxSuit = 0;
    std::uint8_t LeadFromxxxxNt = 0, LeadFromxxxxSuit = 0;
    std::uint8_t LeadFromxxxxxNt = 0, LeadFromxxxxxSuit = 0;
    std::uint8_t LeadFrom9xxx = 0;
    std::uint8_t ZeroTwoLeadNt = 0, ZeroTwoLeadSuit = 0;
    std::uint8_t RusinowLeadNt = 0, RusinowLeadSuit = 0;
    std::uint8_t Lead10Nt = 0, Lead10Suit = 0;
    std::uint8_t LeadFromHxx = 0, Treat10AsSmall = 0, Lead2ndIf109 = 0;
    std::uint8_t CountSig4Round = 0, TrustNewLeadJack = 0, LowFromxx = 0;
    std::uint8_t UpsideDownAttitude = 0, CountSignal = 0, UpsideDownCount = 0;

    // Carding trust: how far the computer believes the signals of the other seats.
    std::uint8_t TrustHonorLead = 0, TrustLengthLead = 0, TrustAttitude = 0, TrustCount = 0;
    std::uint8_t TrustSignals = 0;

    // The card-play sampler trusts the opponents' shown ranges.
    std::uint8_t TrustOppSuitBids = 1;
    // A human seat's penalty doubles are read as lighter.
    std::uint8_t LightPenaltyDouble = 0;

    // The values RSEED1 and RSEED2 are reset to.
    std::uint16_t SeedStart1 = kFixedSeed1;
    std::uint16_t SeedStart2 = kFixedSeed2;

    // 0 match-point tactics (extra tricks), 1 IMP tactics (make the contract safely).
    std::uint8_t ScoringTactics = 1;
    // The calling side's bidding aggressiveness, 1-4 (A-D).
    std::uint8_t AggressivenessType = 2;

    // Per seat 1 when a human makes that seat's calls.
    std::array<std::uint8_t, 4> HumanSeats{};
    // Per seat 1 when the seat's next call takes the meaning set by hand.
    std::array<std::uint8_t, 4> StopAutoSetting{};
    // Per seat 1 once a meaning set by hand was applied (written by the engine).
    std::array<std::uint8_t, 4> ManualInfo{};
    // 1 when the ace-asking facts were set by hand; nothing is inferred from the answers.
    std::uint8_t BlackwoodByHand = 0;

    // 1: no lookup of the search caches hits (entries are still written).
    std::uint8_t SearchCacheOff = 0;

    // The table-manager link or robot pipe in use (kNoLink none): the hidden hands of the
    // engine may then not be the real ones, so given cards are not checked against them, and
    // the engine neither claims nor searches the real position for a defender.
    std::uint8_t OneHandPlay = kNoLink;
    // 1: the engine never lets window messages run while it thinks.
    std::uint8_t ThinkContinuously = 0;
};

// The engine's options. A separate global from the engine state: game control sets them
// and they survive every reset of the engine state.
extern EngineOptionBytes EngineOptions;

// Every option back to its initial value.
void resetEngineOptions();

}  // namespace quorvel::engine
