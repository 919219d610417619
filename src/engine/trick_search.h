// The search's routines, shared by the files that implement them: the plies and their tries
// (search_plies.cpp), the candidate generators (search_candidates.cpp), the root statistics
// and runners-up (search_root.cpp), the trick boundary (trick_boundary.cpp, trick_patterns.cpp)
// and the horizon (search_horizon.cpp). Private to the search.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/play_levels.h"
#include "engine/search_caches.h"
#include "engine/search_state.h"

namespace quorvel::engine {

// A candidate card: its relative rank and the start index for the next generator call.
struct Pick {
    int rank = -1;
    int start = 0;
    explicit operator bool() const { return rank >= 0; }
};

class TrickSearch {
public:
    TrickSearch(SearchState& s, const PlayLevels& levels, SearchCaches& caches)
        : s(s),
          t(s.trick),
          params(levels.Parameters),
          caches(caches),
          knowledge(knowledgeKey(s.SuitKnowledge[3])) {}

    void searchTricks();

    // Candidate generators (public for the tests of the candidate rules).
    Pick nextTopCard(int seat, int suit, int start) const;
    Pick lowestCard(int seat, int suit, int start) const;
    Pick cheapestWinner(int ply, int seat, int suit, int start, bool winnerFree) const;
    Pick cheapestOvertake(int seat, int suit, int start) const;

private:
    // Plies.
    void leadPly();
    void secondHandPly();
    void thirdHandPly();
    void fourthHandPly();
    // The routines of one ply take it as a template argument, so that each ply's tries are
    // compiled without the tests that belong to the other plies.
    template <int Ply>
    void rootPlayerFollows(int seat, int suit);
    void secondHandFollows(int seat, int suit);
    void thirdHandFollows(int seat, int suit);
    void fourthHandFollows(int seat, int suit);
    template <int Ply>
    void playerIsVoid(int seat);
    template <int Ply>
    bool tryPick(int seat, int suit, const Pick& pick, int& start);
    template <int Ply>
    void tryCard(int seat, int suit, int rank);
    template <int Ply>
    void testCutOff();
    void testCrossTrickCutOff();
    void compare(SearchResult& a, SearchResult& b, int ply, int mode);
    bool isRootPly(int ply) const { return s.Depth == 1 && ply == s.RootPly; }
    int seatAt(int ply) const { return TrickOrderByLeader[t.Leader][ply]; }
    int ledSuit() const { return t.CardSuit[t.Leader]; }
    bool trumpOnSideLead(int ply) const;

    // Root trick.
    void updateRootCardStats(int ply, int suit, int rank, const SearchResult& child);
    void clearRootAlternatives();
    void keepRootAlternative(int ply, SearchResult& child);
    void markEqualSideSuitLead(const SearchResult& other);

    // Trick boundary.
    void trickBoundaryNode();
    // The steps every trick passes through are inlined into trickBoundaryNode.
    [[gnu::always_inline]] inline void completeTrick();
    void setBlockFlags(int winner, bool ruffed);
    void lastTrickResult();
    [[gnu::always_inline]] inline void addTrickJustPlayed();
    void riskRule();
    void splayLookup();
    // Writes side scores seen from the side of the next trick's leader (a SidesWord) into the
    // boundary's record, where they are seen from the side of this trick's leader: the two
    // halves change places when the other side leads next.
    void setBoundarySides(std::uint64_t sides, int nextLeader) {
        t.BoundaryResult.setSides(sameSide(nextLeader, t.Leader) ? sides : std::rotl(sides, 32));
    }
    // The result part of the entry a missed look-up entered, written once the trick is searched.
    using EnteredResult = std::array<SideScore, 2>;
    [[gnu::always_inline]] inline bool lookUpTrickCache(EnteredResult** entered);
    void searchNextTrick(EnteredResult* entered);

    SearchState& s;
    TrickState& t;
    const PlayParameters& params;
    SearchCaches& caches;
    const KnowledgeKey knowledge;  // SuitKnowledge [3], which no search changes
};

// The position after the trick of `t`: its four cards removed, the lower cards of their
// suits moved up so that each suit again occupies indices 0 to SuitCount - 1. Inline: every
// trick of the search passes through it.
[[gnu::always_inline]] inline void RemoveTrick(const TrickState& t, NextPosition& n) {
    n.SuitCount = t.SuitCount;
    n.Length = t.Length;
    n.Holding = t.Holding;
    std::array<int, 4> ranks;
    for (int seat = 0; seat < 4; ++seat) ranks[seat] = t.CardRank[seat];
    for (int seat = 3; seat >= 0; --seat) {
        const int suit = t.CardSuit[seat];
        const int k = ranks[seat];
        // Without branches: whether a card lies below the one removed is seldom foreseeable.
        for (int other = 0; other < seat; ++other) {
            ranks[other] -= (t.CardSuit[other] == suit) & (ranks[other] > k);
        }
        for (auto& holding : n.Holding[suit]) holding = CloseUpRank(holding, k);
        --n.Length[suit][seat];
        --n.SuitCount[suit];
    }
}

// BlockPattern: whether a partnership's holdings leave a suit blocked (first mode: 1, -1 or 0
// for the led suit) or tie the root player's suit (second mode: 1 or 0).
struct BlockInput {
    std::uint16_t holdingP = 0;
    int lengthP = 0;
    std::uint16_t holdingQ = 0;
    int lengthQ = 0;
    int oppMax = 0;
    int oppMin = 0;
    int oppTotal = 0;
    int oppTotalBefore = 0;
    bool trumpLed = false;
    bool ruffed = false;
    bool sideDiffers = false;
};
enum class BlockMode { LedSuit, RootSuit };
int BlockPattern(const BlockInput& in, BlockMode mode);

}  // namespace quorvel::engine
