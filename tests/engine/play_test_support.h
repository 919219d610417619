// Fixtures of the card-play tests: a board set up from hand texts with a contract, the two
// play entries driven card by card, random deals from fixed seeds, and an independent
// referee that checks every card against the hands as dealt.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/auction_entries.h"
#include "engine/play_entries.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "engine_test_support.h"
#include "support/play_positions.h"

namespace quorvel::engine::testing {

// A board for South to declare four spades, West on lead: N, S, E, W.
inline const std::array<std::string, 4> kFourSpades = {
    "AKQ2.432.AK2.432",  // North (dummy)
    "J9876.AK.QJ3.AK5",  // South
    "T54.QJT9.T98.QJT",  // East
    "3.8765.7654.9876",  // West
};

// What EngineChooseCard gave back for one card.
struct CardAnswer {
    std::string text;
    int error = 0, seatToPlay = 0, winner = 0, sideTricks = 0, otherTricks = 0, claim = 0;
    HandTexts hands;
};

class PlayTest : public EngineTest {
protected:
    // Hands as "spades.hearts.diamonds.clubs" texts in the order N, S, E, W; contract as
    // the 4-character contract text.
    void startBoard(const std::array<std::string, 4>& hands, const std::string& contract,
                    int declarer) {
        SuitSeatMasks deal{};
        for (int seat = 0; seat < 4; ++seat) setHand(deal, seat, hands[seat]);
        startBoard(deal, contract, declarer);
    }

    void startBoard(const SuitSeatMasks& deal, const std::string& contract, int declarer) {
        Engine.deals.BoardDeal.Deal = deal;
        std::int32_t mode = 1, seat = declarer, error = 0;
        std::string text = contract;
        ASSERT_TRUE(EngineStartAuction(mode, seat, text, error));
        ASSERT_EQ(error, 0);
        std::int32_t leader = -1;
        ASSERT_TRUE(EngineStartPlay(leader));
        openingLeader = leader;
    }

    CardAnswer card(const std::string& text, int mode) {
        CardAnswer a;
        a.text = text;
        std::int32_t m = mode, seat = 0, winner = 0, side = 0, other = 0, claim = 0, error = 0;
        const Status status =
            EngineChooseCard(a.hands, a.text, m, seat, winner, side, other, claim, error);
        EXPECT_TRUE(status) << (status ? "" : status.error().message);
        a.error = error;
        a.seatToPlay = seat;
        a.winner = winner;
        a.sideTricks = side;
        a.otherTricks = other;
        a.claim = claim;
        return a;
    }
    CardAnswer give(const std::string& text) { return card(text, 2); }
    // Gives the highest legal card of the seat to play (a quick way through a board).
    CardAnswer giveHighestLegal() {
        const int seat = playSeatToPlay();
        for (int suit = Spades; suit >= Clubs; --suit) {
            for (int relative = 0; relative < 13; ++relative) {
                if (cardIsLegal(seat, suit, relative)) {
                    return give(cardText(suit, absoluteRankOf(suit, relative)));
                }
            }
        }
        return CardAnswer{};
    }
    CardAnswer choose() { return card("   ", 1); }

    int openingLeader = -1;
};

// A random deal of the dealer with an open request, from the seeds given.
inline SuitSeatMasks randomDeal(std::uint16_t seed1, std::uint16_t seed2) {
    return test::dealerDeal(seed1, seed2);
}

// Plays a card text back to its suit and rank (absolute), or -1s.
inline std::pair<int, int> cardOfText(const std::string& text) {
    const std::string suits = "CDHS";
    const auto suit = suits.find(text[0]);
    if (suit == std::string::npos) return {-1, -1};
    for (int rank = 0; rank < 13; ++rank) {
        if (RankLetters[rank] == text[1] || (rank == Ten && text[1] == '1')) {
            return {static_cast<int>(suit), rank};
        }
    }
    return {-1, -1};
}

// Checks a whole board card by card against the hands as dealt: each card held by the seat
// to play and following suit when it can, each trick won by the right seat.
class Referee {
public:
    Referee(const SuitSeatMasks& deal, int strain, int leader)
        : m_hands(deal), m_strain(strain), m_leader(leader), m_toPlay(leader) {}

    // Checks one card of the seat to play; false (with a failure) when it breaks a rule.
    bool play(const CardAnswer& answer) {
        const auto [suit, rank] = cardOfText(answer.text);
        const int seat = m_toPlay;
        if (suit < 0 || !(m_hands[suit][seat] & rankBit(rank))) {
            ADD_FAILURE() << "seat " << seat << " does not hold " << answer.text;
            return false;
        }
        if (m_played > 0 && suit != m_led && m_hands[m_led][seat] != 0) {
            ADD_FAILURE() << "seat " << seat << " revokes with " << answer.text;
            return false;
        }
        if (m_played == 0) m_led = suit;
        m_hands[suit][seat] &= static_cast<RankMask>(~rankBit(rank));
        const bool beats =
            m_played == 0 || (suit == m_winSuit ? rank < m_winRank : suit == m_strain);
        if (beats) {
            m_winner = seat;
            m_winSuit = suit;
            m_winRank = rank;
        }
        if (++m_played < 4) {
            m_toPlay = NextSeat[seat];
        } else {
            ++tricks[sideOf(m_winner)];
            m_played = 0;
            m_toPlay = m_leader = m_winner;
            EXPECT_EQ(answer.winner, m_winner);
        }
        EXPECT_EQ(answer.seatToPlay, m_toPlay);
        return true;
    }

    int seatToPlay() const { return m_toPlay; }
    std::array<int, 2> tricks{};

private:
    SuitSeatMasks m_hands;
    int m_strain, m_leader, m_toPlay;
    int m_played = 0, m_led = 0, m_winner = 0, m_winSuit = 0, m_winRank = 0;
};

}  // namespace quorvel::engine::testing
