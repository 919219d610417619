// SearchTricks and its four plies: which candidates each player tries, and the tries with
// their comparisons and cut-offs.
#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/line_compare.h"
#include "engine/search.h"
#include "engine/trick_search.h"

namespace quorvel::engine {

void SearchTricks(SearchState& s, const PlayLevels& levels, SearchCaches& caches) {
    TrickSearch(s, levels, caches).searchTricks();
}

void SearchTricks() {
    Engine.play.HonourLeadFlag = 0;
    SearchTricks(Engine.search, Engine.levels, searchCaches());
}

void TrickSearch::searchTricks() {
    // Whether both sides hold trumps.
    t.BothTrumps = 0;
    if (t.Strain <= Spades) {
        const auto& trumps = t.Length[t.Strain];
        t.BothTrumps = (trumps[North] + trumps[South] > 0) && (trumps[East] + trumps[West] > 0);
    }

    // The search starts at the ply of the seat to play.
    t.Ply = t.StartPly;
    switch (t.StartPly) {
        case 0:
            leadPly();
            break;
        case 1:
            secondHandPly();
            break;
        case 2:
            thirdHandPly();
            break;
        default:
            fourthHandPly();
            break;
    }

    // Only the root trick's result leaves the search.
    if (s.Depth != 1) return;
    const SearchResult& best = t.PlyBest[s.RootPly];
    const bool rootLeads = s.RootPly % 2 == 0;
    const SideScore& root = rootLeads ? best.LeadSide : best.OtherSide;
    const SideScore& other = rootLeads ? best.OtherSide : best.LeadSide;
    s.outcome.OutTrumpTricks = root.TrumpTricks;
    s.outcome.SideTricks = root.Tricks;
    s.outcome.OtherSideTricks = other.Tricks;
    s.outcome.OutSuit = best.Suit;
    s.outcome.OutRank = best.Rank;
}

// Tries `pick` when there is one and moves `start` past it; true when a cut-off ends the ply.
template <int Ply>
bool TrickSearch::tryPick(int seat, int suit, const Pick& pick, int& start) {
    if (!pick) return false;
    start = pick.start;
    tryCard<Ply>(seat, suit, pick.rank);
    return s.CutOff;
}

bool TrickSearch::trumpOnSideLead(int ply) const {
    const int led = ledSuit();
    if (t.Strain > Spades || led == t.Strain) return false;
    for (int p = 1; p < ply; ++p) {
        if (t.CardSuit[seatAt(p)] == t.Strain) return true;
    }
    return false;
}

// The leader's candidates, suit by suit: the suits below trumps downwards, round to the top,
// trumps last.
void TrickSearch::leadPly() {
    t.PlyBest[0] = SearchResult::makeEmpty();
    if (t.StartPly == 0 && s.Depth == 1) clearRootAlternatives();
    const int leader = t.Leader;
    const bool secondTop =
        s.Depth == 1 || sameSide(leader, s.Contract.Declarer) || s.RootIsDeclarerSide == 0;
    for (int i = 1; i <= 4; ++i) {
        const int suit = t.Strain > Spades ? 4 - i : (t.Strain - i + 4) % 4;
        if (t.Holding[suit][leader] == 0) continue;
        int start = 0;
        const Pick first = nextTopCard(leader, suit, 0);
        if (tryPick<0>(leader, suit, first, start)) return;
        if (first && secondTop) {
            if (tryPick<0>(leader, suit, nextTopCard(leader, suit, start), start)) return;
        }
        if (tryPick<0>(leader, suit, lowestCard(leader, suit, start), start)) return;
    }
}

void TrickSearch::secondHandPly() {
    t.PlyBest[1] = SearchResult::makeEmpty();
    if (t.StartPly == 1 && s.Depth == 1) clearRootAlternatives();
    const int seat = seatAt(1);
    const int third = seatAt(2);
    const int led = ledSuit();
    // Second hand cannot know the cards that matter when neither the hand after it nor the
    // leader (or fourth hand, when dummy led) has shown out.
    const int y = t.Leader == s.Dummy ? seatAt(3) : t.Leader;
    t.SecondKnownLed = 1;
    t.SecondKnownTrump = 1;
    if (third != s.Dummy && !s.ShownOut[led][third] && !s.ShownOut[led][y]) t.SecondKnownLed = 0;
    if (t.Strain <= Spades && third != s.Dummy && !s.ShownOut[t.Strain][third] &&
        !s.ShownOut[t.Strain][y]) {
        t.SecondKnownTrump = 0;
    }
    if (t.Holding[led][seat] == 0) return playerIsVoid<1>(seat);
    if (t.StartPly == 1) return rootPlayerFollows<1>(seat, led);
    secondHandFollows(seat, led);
}

void TrickSearch::thirdHandPly() {
    t.PlyBest[2] = SearchResult::makeEmpty();
    if (t.StartPly == 2 && s.Depth == 1) clearRootAlternatives();
    t.ThirdHandGuess = 0;
    const int second = seatAt(1);
    const int seat = seatAt(2);
    const int fourth = seatAt(3);
    const int led = ledSuit();
    const int x = second == s.Dummy ? t.Leader : second;
    t.ThirdKnownLed = 1;
    t.ThirdKnownTrump = 1;
    if (fourth != s.Dummy && !s.ShownOut[led][fourth] && t.CardSuit[x] == led) {
        t.ThirdKnownLed = 0;
    }
    if (t.Strain <= Spades && fourth != s.Dummy && !s.ShownOut[t.Strain][fourth] &&
        !s.ShownOut[t.Strain][x]) {
        t.ThirdKnownTrump = 0;
    }
    if (t.Holding[led][seat] == 0) return playerIsVoid<2>(seat);
    if (t.StartPly == 2) return rootPlayerFollows<2>(seat, led);
    thirdHandFollows(seat, led);
}

void TrickSearch::fourthHandPly() {
    t.PlyBest[3] = SearchResult::makeEmpty();
    if (t.StartPly == 3 && s.Depth == 1) clearRootAlternatives();
    const int seat = seatAt(3);
    const int led = ledSuit();
    if (t.Holding[led][seat] == 0) return playerIsVoid<3>(seat);
    if (t.StartPly == 3) return rootPlayerFollows<3>(seat, led);
    fourthHandFollows(seat, led);
}

// The root player following suit: every top candidate, the cheapest winner, the lowest card.
// Third hand tries each card as a guess when it cannot know the cards that matter.
template <int Ply>
void TrickSearch::rootPlayerFollows(int seat, int suit) {
    const bool guess = Ply == 2 && t.ThirdKnownLed == 0;
    auto tryGuessing = [&](const Pick& pick, int& start) {
        t.ThirdHandGuess = guess;
        const bool cut = tryPick<Ply>(seat, suit, pick, start);
        t.ThirdHandGuess = 0;
        return cut;
    };
    int start = 0;
    for (Pick top = nextTopCard(seat, suit, 0); top; top = nextTopCard(seat, suit, start)) {
        if (tryGuessing(top, start)) return;
    }
    if (tryGuessing(cheapestWinner(Ply, seat, suit, start, false), start)) return;
    tryGuessing(lowestCard(seat, suit, start), start);
}

void TrickSearch::secondHandFollows(int seat, int suit) {
    const int ledRank = t.CardRank[t.Leader];
    const int fourth = seatAt(3);
    int start = 0;
    const Pick top = nextTopCard(seat, suit, 0);
    if (top) {
        // A top card below the led card is normally not played.
        if (top.rank > ledRank) {
            bool lowOnly = true;
            if (t.Length[suit][seat] == 2 && t.Length[suit][fourth] >= 2) {
                const int k = top.rank;
                const std::uint16_t f = t.Holding[suit][fourth];
                if (t.Length[suit][t.Leader] <= 1 && t.Length[suit][seatAt(2)] <= 1) {
                    lowOnly = false;
                } else if (!(f & BitOfRank(k + 1))) {
                    lowOnly = true;
                } else if (!(f & AboveRank(k + 1))) {
                    lowOnly = false;
                } else if (ledRank == 0) {
                    lowOnly = true;
                } else {
                    const int m = f & 7;
                    lowOnly = m == 3 || m == 5 || m == 6 || m == 7;
                }
            }
            if (lowOnly) {
                start = top.rank;
                tryPick<1>(seat, suit, lowestCard(seat, suit, start), start);
                return;
            }
        }
        // The top card, and a second one above the led card.
        if (tryPick<1>(seat, suit, top, start)) return;
        const Pick second = nextTopCard(seat, suit, start);
        if (second && second.rank > ledRank) {
            start = second.rank;
            tryPick<1>(seat, suit, lowestCard(seat, suit, start), start);
            return;
        }
        if (tryPick<1>(seat, suit, second, start)) return;
    }
    // The cheapest winner, and the cheapest overtake unless both sides keep trumps before the
    // endgame.
    if (tryPick<1>(seat, suit, cheapestWinner(1, seat, suit, start, false), start)) return;
    if (!(t.BothTrumps && s.RootTricksLeft > params.EndgameThreshold)) {
        if (tryPick<1>(seat, suit, cheapestOvertake(seat, suit, start), start)) return;
    }
    // The lowest card.
    tryPick<1>(seat, suit, lowestCard(seat, suit, start), start);
}

void TrickSearch::thirdHandFollows(int seat, int suit) {
    const int ledRank = t.CardRank[t.Leader];
    const int second = seatAt(1);
    const int secondSuit = t.CardSuit[second];
    auto beatsTrick = [&](int rank) {
        if (rank >= ledRank) return false;
        if (secondSuit == suit) return rank < t.CardRank[second];
        return !(t.Strain <= Spades && secondSuit == t.Strain);  // second hand ruffed
    };
    int start = 0;
    // A high card was tried: the top card although it does not beat the trick, or the
    // cheapest winner.
    bool highCardTried = false;
    const Pick top = nextTopCard(seat, suit, 0);
    if (top && beatsTrick(top.rank)) {
        if (tryPick<2>(seat, suit, top, start)) return;
    } else if (top) {
        const int k = top.rank;
        const int leaderLength = t.Length[suit][t.Leader];
        const std::uint16_t leaderHolding = t.Holding[suit][t.Leader];
        const bool leaderHasNothingAbove = !(leaderHolding & AboveRank(k + 1));
        bool tryTop = false;
        if (t.Length[suit][seat] == 2) {
            if (leaderLength < 2) {
            } else if (t.Length[suit][second] <= 1 && t.Length[suit][seatAt(3)] <= 1) {
                if (tryPick<2>(seat, suit, top, start)) return;
            } else if (leaderHolding & BitOfRank(k + 1)) {
                tryTop = leaderHasNothingAbove || k > ledRank;
            }
        } else if (t.Length[suit][seat] == 3) {
            if (t.Length[suit][second] <= 2 && t.Length[suit][seatAt(3)] <= 2 &&
                leaderLength >= 4) {
                tryTop = leaderHasNothingAbove || k > ledRank;
            }
        }
        if (tryTop) {
            if (tryPick<2>(seat, suit, top, start)) return;
            highCardTried = true;
        }
    }
    // The cheapest winner, below the top card when that beat the trick and was tried; not
    // after a top card that was tried without beating the trick.
    if (!highCardTried) {
        const Pick winner = cheapestWinner(2, seat, suit, start, false);
        if (tryPick<2>(seat, suit, winner, start)) return;
        highCardTried = bool(winner);
    }
    // With trumps on both sides, a side-suit trick goes straight from that high card to the
    // low card.
    const bool skipTops = highCardTried && t.BothTrumps && suit != t.Strain;
    if (!skipTops) {
        // The next top card, when it beats the trick.
        const Pick next = nextTopCard(seat, suit, start);
        if (next && beatsTrick(next.rank)) {
            if (tryPick<2>(seat, suit, next, start)) return;
        } else if (next) {
            start = next.rank;
        }
    }
    // The lowest card.
    tryPick<2>(seat, suit, lowestCard(seat, suit, start), start);
}

void TrickSearch::fourthHandFollows(int seat, int suit) {
    const int second = seatAt(1);
    const std::uint16_t secondHolding = t.Holding[suit][second];
    int start = 0;
    bool skipDoubleton = false;
    // Second hand played the lower of two cards, and fourth hand holds every card above the
    // one it kept: the top card, then on to the cheapest winner.
    if (t.Length[suit][second] == 2 && t.CardSuit[second] == suit) {
        const int higher = std::countr_zero(secondHolding);
        if (t.CardRank[second] != higher && higher > 0) {
            const std::uint16_t above = AboveRank(higher);
            if ((t.Holding[suit][seat] & above) == above) {
                if (tryPick<3>(seat, suit, nextTopCard(seat, suit, 0), start)) return;
                skipDoubleton = true;
            }
        }
    }
    // A doubleton in fourth hand.
    if (!skipDoubleton && t.Length[suit][seat] == 2) {
        const Pick top = nextTopCard(seat, suit, 0);
        if (top && t.Length[suit][second] >= 2) {
            const int k = top.rank;
            bool tryTop = false;
            if (t.Length[suit][t.Leader] <= 1 && t.Length[suit][seatAt(2)] <= 1) {
                tryTop = true;
            } else if (secondHolding & BitOfRank(k + 1)) {
                tryTop = !(secondHolding & AboveRank(k + 1)) || k > t.CardRank[second];
            }
            if (tryTop && tryPick<3>(seat, suit, top, start)) return;
        }
    }
    // The cheapest winner, then the lowest card.
    if (tryPick<3>(seat, suit, cheapestWinner(3, seat, suit, start, false), start)) return;
    tryPick<3>(seat, suit, lowestCard(seat, suit, start), start);
}

// A player void in the led suit: ruffs (top trump, cheapest sure ruff or the next top trump,
// lowest trump) and the lowest card of each side suit, a doubleton's top card in some cases.
template <int Ply>
void TrickSearch::playerIsVoid(int seat) {
    for (int suit = 3; suit >= 0; --suit) {
        if (t.Holding[suit][seat] == 0) continue;
        int start = 0;
        if (suit == t.Strain) {
            if (!isRootPly(Ply)) {
                const Pick top = nextTopCard(seat, suit, 0);
                if (tryPick<Ply>(seat, suit, top, start)) return;
                const Pick ruff = cheapestWinner(Ply, seat, suit, start, true);
                const Pick next = ruff ? ruff : nextTopCard(seat, suit, start);
                if (tryPick<Ply>(seat, suit, next, start)) return;
            } else {
                for (Pick top = nextTopCard(seat, suit, 0); top;
                     top = nextTopCard(seat, suit, start)) {
                    if (tryPick<Ply>(seat, suit, top, start)) return;
                }
                if (tryPick<Ply>(seat, suit, cheapestWinner(Ply, seat, suit, start, false),
                            start)) {
                    return;
                }
            }
        } else if (t.Length[suit][seat] == 2) {
            const Pick top = nextTopCard(seat, suit, 0);
            if (top && (top.rank == 0 || t.StartPly != 0)) {
                if (tryPick<Ply>(seat, suit, top, start)) return;
            } else if (top) {
                start = top.rank;
            }
        }
        if (tryPick<Ply>(seat, suit, lowestCard(seat, suit, start), start)) return;
    }
}

void TrickSearch::compare(SearchResult& a, SearchResult& b, int ply, int mode) {
    const std::uint8_t savedPly = t.Ply;
    t.Ply = static_cast<std::uint8_t>(ply);
    s.compare.CompareForOtherSide = static_cast<std::uint8_t>(ply & 1);
    s.compare.CompareMode = static_cast<std::uint8_t>(mode);
    s.compare.ThirdHandGuess = ply == 2 ? t.ThirdHandGuess : 0;
    CompareLines(s, params, a, b);
    t.Ply = savedPly;
}

template <int Ply>
void TrickSearch::tryCard(int seat, int suit, int rank) {
    ++s.Nodes;
    // A new lead starts without a cut-off; the second pass searches only the root cards that
    // kept a vote.
    if constexpr (Ply == 0) s.CutOff = false;
    const bool rootPly = isRootPly(Ply);
    if (rootPly && s.SecondPass && s.rootStats.Cards[suit * 13 + rank].Mark == 0) return;

    // Play the card and search on.
    t.CardSuit[seat] = static_cast<std::uint8_t>(suit);
    t.CardRank[seat] = static_cast<std::uint8_t>(rank);
    SearchResult* child;
    if constexpr (Ply < 3) {
        t.Ply = static_cast<std::uint8_t>(Ply + 1);
        if constexpr (Ply == 0) {
            secondHandPly();
        } else if constexpr (Ply == 1) {
            thirdHandPly();
        } else {
            fourthHandPly();
        }
        child = &t.PlyBest[Ply + 1];
    } else {
        trickBoundaryNode();
        child = &t.BoundaryResult;
    }
    t.Ply = static_cast<std::uint8_t>(Ply);

    // The root card's statistics for the card choice.
    if (rootPly && params.Level != 0) updateRootCardStats(Ply, suit, rank, *child);

    // A reply refuted this card.
    if (s.CutOff) {
        s.CutOff = false;
        return;
    }

    // The line against the best so far at this ply (the trick boundary's record already
    // names fourth hand's card).
    if constexpr (Ply < 3) {
        child->Suit = static_cast<std::uint8_t>(suit);
        child->Rank = static_cast<std::uint8_t>(rank);
    }
    compare(t.PlyBest[Ply], *child, Ply, 2);
    const bool improved = s.compare.NewIsBetter;

    // At the root: the vote for a side-suit lead as good as the best, and the runners-up.
    if (Ply == 0 && s.Depth == 1) markEqualSideSuitLead(*child);
    if (rootPly) return keepRootAlternative(Ply, *child);

    // A better line here may refute the card tried before it: within the trick, or at the
    // lead across tricks.
    if (!improved) return;
    if constexpr (Ply == 0) {
        if (s.Depth >= 2) testCrossTrickCutOff();
    } else {
        testCutOff<Ply>();
    }
}

// Within a trick: the reply found at `Ply` is already no better for the player before it
// than that player's best line so far, so the card being tried there is refuted.
template <int Ply>
void TrickSearch::testCutOff() {
    // The root player's candidates are always searched to their exact result.
    if (Ply == 1 && s.Depth < 2) return;
    if (Ply == 2 && t.StartPly != 0) return;
    if (Ply == 3 && t.StartPly > 1) return;
    SearchResult& bound = t.PlyBest[Ply - 1];
    if (bound.empty()) return;
    const int previousSeat = seatAt(Ply - 1);
    const int trying = t.CardSuit[previousSeat];
    const int tryingRank = t.CardRank[previousSeat];
    if (bound.Suit == trying && bound.Rank == tryingRank) return;

    SearchResult& reply = t.PlyBest[Ply];
    const std::uint8_t savedSuit = reply.Suit;
    const std::uint8_t savedRank = reply.Rank;
    reply.Suit = static_cast<std::uint8_t>(trying);
    reply.Rank = static_cast<std::uint8_t>(tryingRank);
    compare(bound, reply, Ply - 1, 0);
    reply.Suit = savedSuit;
    reply.Rank = savedRank;
    const bool valuesEqual = bound.LeadSide.Value == reply.LeadSide.Value &&
                             bound.OtherSide.Value == reply.OtherSide.Value;
    if (!s.compare.NewIsBetter || (s.compare.Dominates == 0 && valuesEqual)) s.CutOff = true;
}

// Across tricks: the new leader's line, with the trick just won, is already no better for
// the enclosing trick's fourth hand than its bound, so the fourth-hand card is refuted.
void TrickSearch::testCrossTrickCutOff() {
    if (t.BoundIn.empty()) return;
    SearchResult raised = t.PlyBest[0];
    raised.LeadSide.Value++;
    raised.LeadSide.Tricks++;
    raised.LeadSide.TrumpTricks += t.BoundIn.TrumpByte;
    SearchResult bound;
    bound.LeadSide = t.BoundIn.LeadSide;
    bound.OtherSide = t.BoundIn.OtherSide;
    compare(bound, raised, 3, 0);
    const bool valuesEqual = raised.LeadSide.Value == bound.LeadSide.Value &&
                             raised.OtherSide.Value == bound.OtherSide.Value;
    if (!s.compare.NewIsBetter || (s.compare.Dominates == 0 && valuesEqual)) s.CutOff = true;
}

}  // namespace quorvel::engine
