// The library tests' own reading of a hand against a compiled rule: does the hand lie
// inside every range of the rule? It stands in for the engine's rule matching (which
// measures distances and weighs plus features) until the engine bids from the tables;
// the test deals keep clear of the edges where the two could differ (the "+" and "-"
// marks of an HCP range, the engine's adjustments to points).
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "rules/bidding_rule_record.h"

namespace quorvel::test {

// A hand as four holdings, clubs 0 to spades 3; each holding is its ranks, highest first,
// from "AKQJT98765432".
struct Hand {
    // Each string keeps the ranks in the order the text gave them, since parseHand only appends;
    // the tests below only ask whether a rank is present or how many cards there are.
    std::array<std::string, 4> suits;
};

// "S.H.D.C" with "10" or "T" for the ten and "-" for a void; nullopt when malformed.
inline std::optional<Hand> parseHand(std::string_view text) {
    Hand hand;
    // The text starts with spades, so suit counts down from 3 and each '.' steps to the next lower
    // suit; a fourth '.' would take it below 0 and fail.
    int suit = 3;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (--suit < 0) return std::nullopt;
        } else if (c == '-') {
        } else if (c == '1' && i + 1 < text.size() && text[i + 1] == '0') {
            hand.suits[static_cast<std::size_t>(suit)] += 'T';
            ++i;
            ++count;
        } else if (std::string_view("AKQJT98765432").find(c) != std::string_view::npos) {
            hand.suits[static_cast<std::size_t>(suit)] += c;
            ++count;
        } else {
            return std::nullopt;
        }
    }
    // Ending on clubs means exactly three dots, and the count must be thirteen; "-" adds nothing,
    // so a void reads as an empty holding.
    if (suit != 0 || count != 13) return std::nullopt;
    return hand;
}

// Both tests look only at membership, and with no cards to look for both return true.
inline bool holds(const std::string& suit, std::string_view cards) {
    return std::all_of(cards.begin(), cards.end(),
                       [&](char c) { return suit.find(c) != std::string::npos; });
}
inline bool holdsNone(const std::string& suit, std::string_view cards) {
    return std::none_of(cards.begin(), cards.end(),
                        [&](char c) { return suit.find(c) != std::string::npos; });
}

inline int honourPoints(const std::string& suit) {
    int p = 0;
    for (const char c : suit) {
        p += c == 'A' ? 4 : c == 'K' ? 3 : c == 'Q' ? 2 : c == 'J' ? 1 : 0;
    }
    return p;
}

// Suit quality 0-6.
inline int suitQuality(const std::string& s) {
    const int n = static_cast<int>(s.size());
    const int p = honourPoints(s);
    // The tests run from best to worst and the first that matches sets the quality. For example,
    // KQ5 has 5 points and none of the higher holdings, so the n >= 3 and p >= 5 test gives 3; a
    // void or singleton is always 0.
    if (n < 2) return 0;
    if (p >= 9) return 6;
    if (p >= 7 || holds(s, "KQJ")) return 5;
    if (holds(s, "AQT") || holds(s, "AJT") || holds(s, "KQT")) return 4;
    if (p >= 6) return 3;
    if (n >= 3 && (p >= 5 || holds(s, "AT") || (holds(s, "A") && !holds(s, "T") && n >= 7) ||
                   holds(s, "KJ") || holds(s, "KT9") || holds(s, "QJ") || holds(s, "QT9")))
        return 3;
    if (n >= 4 && holds(s, "JT9")) return 3;
    if (p >= 4 || holds(s, "K")) return 2;
    if (n >= 3 && holds(s, "QT")) return 2;
    if (n >= 4 && (holds(s, "Q") || holds(s, "JT") || holds(s, "J9"))) return 2;
    if (n >= 5 && holds(s, "T9")) return 2;
    if (p >= 2 || (n >= 3 && p >= 1)) return 1;
    if (n >= 4 && (holds(s, "T9") || (holds(s, "T8") && !holds(s, "9")))) return 1;
    return 0;
}

// quarters counts quarter tricks (AKQ is 12, three tricks); uncertainty is summed over the hand,
// and halfTricks charges it as a penalty.
struct TrickValue {
    int quarters;
    int uncertainty;
};

// The three-card table: the first listed holding the suit contains.
inline TrickValue threeCardValue(const std::string& s) {
    // Longer holdings come before their shorter forms and "holds" only asks for those ranks, so
    // KJ3 passes KQJ, KQT, KQ and KJT and stops at KJ with 4 quarters and uncertainty 2; J83
    // matches no row and gets 0.
    static constexpr struct { const char* cards; int value, u; } kTable[] = {
        {"AKQ", 12, 0}, {"AKJ", 10, 1}, {"AKT", 9, 2}, {"AK", 8, 0}, {"AQJ", 10, 2},
        {"AQT", 8, 2},  {"AQ", 6, 1},   {"AJT", 7, 2}, {"AJ", 5, 2}, {"A", 4, 0},
        {"KQJ", 8, 0},  {"KQT", 7, 2},  {"KQ", 6, 2},  {"KJT", 6, 2}, {"KJ", 4, 2},
        {"KT9", 3, 2},  {"K", 2, 1},    {"QJT", 4, 0}, {"QJ", 3, 2}, {"QT9", 2, 2},
        {"Q", 1, 2}};
    for (const auto& row : kTable) {
        if (holds(s, row.cards)) return {row.value, row.u};
    }
    return {0, 0};
}

// The patterns of the top cards of a suit of four or more.
inline std::optional<TrickValue> longSuitPattern(const std::string& s) {
    // The is helper requires every rank of held and none of absent, so AKQT6 skips AKQJ, matches
    // AKQT without the J, and with five cards gets 14 quarters and uncertainty 1.
    const int n = static_cast<int>(s.size());
    auto is = [&](std::string_view held, std::string_view absent) {
        return holds(s, held) && holdsNone(s, absent);
    };
    if (holds(s, "AKQJ")) return TrickValue{16, 0};
    if (is("AKQT", "J")) return n <= 5 ? TrickValue{14, 1} : TrickValue{n == 6 ? 15 : 16, 0};
    if (is("AKJT", "Q")) return TrickValue{14, n >= 7 ? 1 : 2};
    if (is("AKT9", "QJ")) return TrickValue{n >= 7 ? 13 : 12, 2};
    if (is("AQJT", "K")) return TrickValue{n >= 6 ? 14 : 13, 2};
    if (is("AQT9", "KJ")) return TrickValue{12, 2};
    if (is("AJT9", "KQ")) return TrickValue{11, 2};
    if (is("AJ98", "KQT")) return TrickValue{n >= 7 ? 9 : 8, 2};
    if (is("AT98", "KQJ")) return TrickValue{8, 2};
    if (is("KQJT", "A")) return TrickValue{12, 0};
    if (is("KQT9", "AJ")) return TrickValue{11, 2};
    if (is("KJT9", "AQ")) return TrickValue{10, 2};
    if (is("KJ98", "AQ")) return TrickValue{7, 2};
    if (is("KT98", "AQJ")) return TrickValue{7, 2};
    if (is("QJT9", "AK")) return TrickValue{8, 0};
    if (is("QJT", "AK") && n >= 7) return TrickValue{8, 0};
    if (is("QJ98", "AK")) return TrickValue{n >= 6 ? 7 : 6, 2};
    if (is("QT98", "AKJ")) return TrickValue{6, 2};
    if (is("JT98", "AKQ")) return TrickValue{4, 0};
    if (is("JT9", "AKQ")) return TrickValue{n >= 7 ? 4 : 2, 2};
    if (is("JT87", "AKQ9")) return TrickValue{2, 2};
    return std::nullopt;
}

// Playing tricks in half tricks (normal aggressiveness).
inline int halfTricks(const Hand& hand) {
    int q = 0;
    int u = 0;
    for (const std::string& s : hand.suits) {
        const int n = static_cast<int>(s.size());
        // Ten or more cards headed by AK count every card as a trick, four quarters each, with no
        // uncertainty.
        if (n >= 10 && holds(s, "AK")) {
            q += 4 * n;
        } else if (n == 1) {
            q += holds(s, "A") ? 4 : 0;
        } else if (n == 2) {
            static constexpr struct { const char* cards; int value, u; } kTwo[] = {
                {"AK", 8, 0}, {"AQ", 6, 1}, {"A", 4, 0}, {"KQ", 4, 0}, {"K", 2, 1}};
            for (const auto& row : kTwo) {
                if (holds(s, row.cards)) {
                    q += row.value;
                    u += row.u;
                    break;
                }
            }
        } else if (n == 3) {
            const TrickValue v = threeCardValue(s);
            q += v.quarters;
            u += v.uncertainty;
        } else if (n >= 4) {
            // A known pattern adds four quarters for each card past four: AKQT65 gives 15 + 8 = 23
            // quarters. At eight cards or more, one unit is taken off the hand's running
            // uncertainty.
            if (const auto v = longSuitPattern(s)) {
                u += v->uncertainty;
                q += v->quarters + (n >= 5 ? 4 * (n - 4) : 0);
                if (n >= 8 && u > 0) --u;
            } else {
                // Without a pattern the suit starts from its three-card value and adds a length
                // bonus: A8765 gives 4 + 1 + 4 = 9 quarters.
                const TrickValue v3 = threeCardValue(s);
                const int a = v3.quarters;
                u += v3.uncertainty;
                if (n == 4) {
                    q += a + (a >= 4 ? 1 : 0);
                } else if (n == 5) {
                    q += a + (a >= 8 ? 2 : a >= 4 ? 1 : 0) + 4;
                } else if (n == 6) {
                    q += a + (a >= 6 ? 3 : a >= 4 ? 2 : a >= 2 ? 1 : 0) + 8;
                } else {
                    if (n >= 8 && u > 0) --u;
                    // For seven cards or more the bonus is half the three-card value rounded up,
                    // capped at 4, plus four per card past four: K765432 gives 2 + 2 + 12 = 16
                    // quarters.
                    q += a + std::min((a + 3) / 2, 4) + 4 * (n - 4);
                }
            }
        }
    }
    // Each limit the hand's uncertainty passes costs one quarter: an uncertainty of 5 costs 2.
    for (const int limit : {2, 4, 6}) {
        if (u > limit) --q;
    }
    // Integer division drops an odd quarter: 23 quarters are 11 half tricks.
    return q / 2;
}

// What the rules test of a hand.
struct HandFacts {
    Hand hand;
    std::array<int, 4> length{};
    int hcp = 0;
    int dp = 0;  // void 5, singleton 3, doubleton 1; a lone doubleton counts 0
    int tp = 0;
    int controls = 0;
    int halfTricks = 0;
    bool ownVulnerable = false;

    HandFacts(const Hand& h, bool vulnerable) : hand(h), ownVulnerable(vulnerable) {
        for (int s = 0; s < 4; ++s) {
            const std::string& suit = hand.suits[static_cast<std::size_t>(s)];
            const int n = static_cast<int>(suit.size());
            length[static_cast<std::size_t>(s)] = n;
            hcp += honourPoints(suit);
            dp += n == 0 ? 5 : n == 1 ? 3 : n == 2 ? 1 : 0;
            // An ace is two controls, and a king is one unless it is a singleton.
            controls += (holds(suit, "A") ? 2 : 0) + (n >= 2 && holds(suit, "K") ? 1 : 0);
        }
        // Only a hand whose single short suit is one doubleton sums to exactly 1, so a doubleton
        // beside a void still counts: 5 + 1 = 6.
        if (dp == 1) dp = 0;
        tp = hcp + dp;
        // The qualified name reaches the free function, which the member of the same name hides.
        halfTricks = quorvel::test::halfTricks(hand);
    }
};

// The minimum is always tested, while a maximum equal to the open marker sets no upper bound.
inline bool inRange(int value, unsigned min, unsigned max, unsigned open) {
    return value >= static_cast<int>(min) && (max == open || value <= static_cast<int>(max));
}

// A length bound of the rule: a number, or another suit's length adjusted.
inline int lengthBound(unsigned bound, const HandFacts& f) {
    // A relative bound takes the named suit's length from this hand; an adjust of 0 keeps it, 1
    // adds one, and any other value subtracts one.
    if (!rules::isRelativeLength(bound)) return static_cast<int>(bound);
    const int other = f.length[rules::relativeLengthSuit(bound)];
    const unsigned adjust = rules::relativeLengthAdjust(bound);
    return adjust == 0 ? other : adjust == 1 ? other + 1 : other - 1;
}

inline bool honoursFit(unsigned code, const std::string& suit, unsigned lengthMin) {
    // Code 55 is read as 26, whose fields below require the ace and leave the king and queen free.
    if (code == 55) code = 26;
    const int q = suitQuality(suit);
    if (code >= 48 && code <= 54) return q >= static_cast<int>(code) - 48;
    if (code >= 56) {
        int need = static_cast<int>(code) - 56;
        if (!rules::isRelativeLength(lengthMin)) {
            // The need drops by one for each card beyond a fixed minimum length: code 60 needs
            // quality 4, but a six-card suit against a minimum of 5 needs only 3. A relative
            // minimum gives no such allowance.
            need -= std::max(0, static_cast<int>(suit.size()) - static_cast<int>(lengthMin));
        }
        return q >= need;
    }
    // With both king bits set, the code is an upper limit on quality instead, taken from its low
    // two bits.
    if (((code >> 2) & 3u) == 3u) return q <= static_cast<int>(code % 4);
    static constexpr char kHonour[3] = {'A', 'K', 'Q'};
    for (int i = 0; i < 3; ++i) {
        // Two bits per honour, ace highest: 1 requires it, 0 forbids it, and any other value
        // accepts either.
        const unsigned bits = (code >> (4 - 2 * i)) & 3u;
        const bool held = suit.find(kHonour[i]) != std::string::npos;
        if ((bits == 1 && !held) || (bits == 0 && held)) return false;
    }
    return true;
}

inline bool fits(const rules::BiddingRuleRecord& r, const HandFacts& f) {
    // vlKind 1 fits only when not vulnerable and 2 only when vulnerable; any other value fits
    // both.
    if (r.vlKind() == 1 && f.ownVulnerable) return false;
    if (r.vlKind() == 2 && !f.ownVulnerable) return false;
    if (!inRange(f.tp, r.tpMin(), r.tpMax(), rules::kOpenPoints)) return false;
    if (!inRange(f.hcp, r.hcpMin(), r.hcpMax(), rules::kOpenPoints)) return false;
    if (r.ply()) {
        // Playing tricks are compared in half tricks: a minimum of 4 with its mark asks for 9, and
        // a maximum of 5 allows up to 11, or only 10 when the maximum carries its mark; an open
        // maximum sets no limit.
        const unsigned low = 2 * r.plyDpMin() + (r.trickMinMark() ? 1 : 0);
        const unsigned high = r.plyDpMax() == rules::kOpenNibble
                                  ? 255
                                  : 2 * r.plyDpMax() + (r.trickMaxMark() ? 0 : 1);
        if (!inRange(f.halfTricks, low, high, 255)) return false;
    } else if (!inRange(f.dp, r.plyDpMin(), r.plyDpMax(), rules::kOpenNibble)) {
        return false;
    }
    if (!inRange(f.controls, r.cntMin(), r.cntMax(), rules::kOpenNibble)) return false;
    for (int s = 0; s < 4; ++s) {
        const int length = f.length[static_cast<std::size_t>(s)];
        const unsigned maxBound = r.lengthMax(s);
        if (length < lengthBound(r.lengthMin(s), f)) return false;
        if (maxBound != rules::kOpenLength && length > lengthBound(maxBound, f)) return false;
        // The rule's raw minimum is passed so honoursFit can tell a relative minimum from a fixed
        // one.
        if (!honoursFit(r.HonourCode(s), f.hand.suits[static_cast<std::size_t>(s)],
                        r.lengthMin(s)))
            return false;
    }
    return true;
}

}  // namespace quorvel::test
