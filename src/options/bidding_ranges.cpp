/*
 * Moves one seat's suit-length, high-card-point and total-point ranges between the engine's
 * inference record and a plain SeatRanges value. It also converts the text of the range boxes to
 * and from numbers. readSeatRanges and writeSeatRanges choose one of four field families by the
 * RangeSet, and probableSet picks the family that applies to a seat and phase. boxText and readBox
 * use a blank box for an open end, and checkOneSeatRanges checks a certain/probable pair for order
 * and nesting. The Blackwood pair reads and writes the aces and key-card counts; writing them also
 * drops what was known of the trump queen.
 */
#include "options/bidding_ranges.h"

#include <charconv>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "state/qvglob.h"

namespace quorvel::options {

namespace {

engine::SeatInferenceRecord& inference() {
    return engine::Engine.inference.SeatInference;
}

// Narrows to 8 bits, so a value outside 0 to 255 wraps: 256 gives 0 and -1 gives 255.
std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// An empty string counts as blank, just like one made only of spaces.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

SeatRanges readSeatRanges(RangeSet set, int seat) {
    const auto& s = inference();
    SeatRanges r;
    for (int suit = 0; suit < 4; ++suit) {
        switch (set) {
            case RangeSet::Certain:
                // Length arrays are indexed [suit][seat], while the point arrays below are indexed
                // by seat only.
                r.lengthMin[suit] = s.CLenMin[suit][seat];
                r.lengthMax[suit] = s.CLenMax[suit][seat];
                break;
            case RangeSet::Stated:
                r.lengthMin[suit] = s.PLenMin[suit][seat];
                r.lengthMax[suit] = s.PLenMax[suit][seat];
                break;
            case RangeSet::Auction:
                r.lengthMin[suit] = s.WLenMin[suit][seat];
                r.lengthMax[suit] = s.WLenMax[suit][seat];
                break;
            case RangeSet::Play:
                r.lengthMin[suit] = s.SLenMin[suit][seat];
                r.lengthMax[suit] = s.SLenMax[suit][seat];
                break;
        }
    }
    switch (set) {
        // The Certain set has no total-point fields, so tpMin and tpMax keep whatever SeatRanges
        // starts them at.
        case RangeSet::Certain:
            r.hcpMin = s.CHcpMin[seat];
            r.hcpMax = s.CHcpMax[seat];
            break;
        case RangeSet::Stated:
            r.hcpMin = s.PHcpMin[seat];
            r.hcpMax = s.PHcpMax[seat];
            r.tpMin = s.PTpMin[seat];
            r.tpMax = s.PTpMax[seat];
            break;
        case RangeSet::Auction:
            r.hcpMin = s.WHcpMin[seat];
            r.hcpMax = s.WHcpMax[seat];
            r.tpMin = s.WTpMin[seat];
            r.tpMax = s.WTpMax[seat];
            break;
        case RangeSet::Play:
            // The Play set takes its minima from the floor fields but shares its maxima with the
            // Auction set. Writing Play therefore also changes the Auction maxima.
            r.hcpMin = s.HcpFloor[seat];
            r.hcpMax = s.WHcpMax[seat];
            r.tpMin = s.TpFloor[seat];
            r.tpMax = s.WTpMax[seat];
            break;
    }
    return r;
}

void writeSeatRanges(RangeSet set, int seat, const SeatRanges& r) {
    auto& s = inference();
    for (int suit = 0; suit < 4; ++suit) {
        const std::uint8_t lo = byte(r.lengthMin[suit]);
        const std::uint8_t hi = byte(r.lengthMax[suit]);
        switch (set) {
            case RangeSet::Certain:
                s.CLenMin[suit][seat] = lo;
                s.CLenMax[suit][seat] = hi;
                break;
            case RangeSet::Stated:
                s.PLenMin[suit][seat] = lo;
                s.PLenMax[suit][seat] = hi;
                break;
            case RangeSet::Auction:
                s.WLenMin[suit][seat] = lo;
                s.WLenMax[suit][seat] = hi;
                break;
            case RangeSet::Play:
                s.SLenMin[suit][seat] = lo;
                s.SLenMax[suit][seat] = hi;
                break;
        }
    }
    switch (set) {
        // Writing Certain leaves every total-point field untouched.
        case RangeSet::Certain:
            s.CHcpMin[seat] = byte(r.hcpMin);
            s.CHcpMax[seat] = byte(r.hcpMax);
            break;
        case RangeSet::Stated:
            s.PHcpMin[seat] = byte(r.hcpMin);
            s.PHcpMax[seat] = byte(r.hcpMax);
            s.PTpMin[seat] = byte(r.tpMin);
            s.PTpMax[seat] = byte(r.tpMax);
            break;
        case RangeSet::Auction:
            s.WHcpMin[seat] = byte(r.hcpMin);
            s.WHcpMax[seat] = byte(r.hcpMax);
            s.WTpMin[seat] = byte(r.tpMin);
            s.WTpMax[seat] = byte(r.tpMax);
            break;
        case RangeSet::Play:
            s.HcpFloor[seat] = byte(r.hcpMin);
            s.WHcpMax[seat] = byte(r.hcpMax);
            s.TpFloor[seat] = byte(r.tpMin);
            s.WTpMax[seat] = byte(r.tpMax);
            break;
    }
}

RangeSet probableSet(bool playPhase, int seatKind) {
    // During play the Play set applies to every seat. In the auction, user and remote human seats
    // use Stated and all others use Auction.
    if (playPhase) return RangeSet::Play;
    return seatKind == state::seat_kind::User || seatKind == state::seat_kind::RemoteHuman
               ? RangeSet::Stated
               : RangeSet::Auction;
}

std::string boxText(BoxKind kind, int value) {
    switch (kind) {
        case BoxKind::PointsMax:
            // A PointsMax of 31 or more shows as blank. Lower values fall through to the minimum's
            // format, where a single digit gets a leading space: 7 gives " 7", 12 gives "12", -3
            // gives "-3".
            if (value >= 31) return "";
            [[fallthrough]];
        case BoxKind::PointsMin:
            return value >= 0 && value < 10 ? " " + std::to_string(value) : std::to_string(value);
        case BoxKind::LengthMin:
            return value == 0 ? "" : std::to_string(value);
        case BoxKind::LengthMax:
            return value >= 13 ? "" : std::to_string(value);
    }
    return "";
}

BoxValue readBox(BoxKind kind, std::string_view text) {
    const bool points = kind == BoxKind::PointsMin || kind == BoxKind::PointsMax;
    const int highest = points ? kOpenPoints : kOpenLength;
    // A blank box reads as the open end: the highest value for a maximum box, 0 for a minimum box.
    if (isBlank(text)) {
        const bool maximum = kind == BoxKind::PointsMax || kind == BoxKind::LengthMax;
        return {BoxValue::Ok, maximum ? highest : 0};
    }
    // A blank before the digits counts as "0" and one after them is dropped: " 7", "07" and
    // "7 " all read 7.
    std::string digits(text);
    while (!digits.empty() && digits.back() == ' ') digits.pop_back();
    // Blanks inside the digits also become zeros, so "1 2" reads 102.
    for (char& c : digits) {
        if (c == ' ') c = '0';
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars must consume every character: "7a" or a lone "-" is NotANumber. "-5" parses and
    // is then out of range.
    if (error != std::errc() || stop != end) return {BoxValue::NotANumber, 0};
    // OutOfRange still carries the parsed value, so the caller can show what was typed.
    if (value < 0 || value > highest) return {BoxValue::OutOfRange, value};
    return {BoxValue::Ok, value};
}

std::optional<std::string> checkOneSeatRanges(const SeatRanges& c, const SeatRanges& p) {
    const bool disordered = [&] {
        if (c.hcpMin > c.hcpMax || p.hcpMin > p.hcpMax || p.tpMin > p.tpMax) return true;
        for (int suit = 0; suit < 4; ++suit) {
            if (c.lengthMin[suit] > c.lengthMax[suit] || p.lengthMin[suit] > p.lengthMax[suit])
                return true;
        }
        return false;
    }();
    // Order is checked first, so a pair that is both disordered and too wide reports only the
    // order error.
    if (disordered) return "Range error: Min value is greater than max value.";
    // Only the points and the lengths are nested; total points are checked for order but not
    // against the Certain set. For example, certain 10 to 15 with probable 9 to 14 is wider
    // because 9 is below 10.
    bool wider = p.hcpMin < c.hcpMin || p.hcpMax > c.hcpMax;
    for (int suit = 0; suit < 4; ++suit) {
        wider = wider || p.lengthMin[suit] < c.lengthMin[suit] ||
                p.lengthMax[suit] > c.lengthMax[suit];
    }
    if (wider) return "Range error: Probable range is wider than Certain range.";
    return std::nullopt;
}

BlackwoodFacts readBlackwoodFacts() {
    const auto& s = inference();
    BlackwoodFacts f;
    for (int seat = 0; seat < 4; ++seat) {
        f.aces[seat] = s.AcesShown[seat];
        f.keyCards1[seat] = s.KeyCardsLow[seat];
        f.keyCards2[seat] = s.KeyCardsHigh[seat];
    }
    f.agreedSuit = s.AgreedSuit;
    return f;
}

void writeBlackwoodFacts(const BlackwoodFacts& f, bool stopNextAnswer) {
    auto& s = inference();
    // A false argument leaves BlackwoodByHand as it was; this function never clears it.
    if (stopNextAnswer) engine::EngineOptions.BlackwoodByHand = 1;
    for (int seat = 0; seat < 4; ++seat) {
        s.AcesShown[seat] = byte(f.aces[seat]);
        s.KeyCardsLow[seat] = byte(f.keyCards1[seat]);
        s.KeyCardsHigh[seat] = byte(f.keyCards2[seat]);
        // The trump-queen answers belong to the key-card counts they came with: once the
        // counts are set by hand nothing is known of the queen.
        s.TrumpQueen[seat] = engine::kUnknown;
    }
    // The agreed suit is narrowed to a byte in the same way as the counts.
    s.AgreedSuit = byte(f.agreedSuit);
}

}  // namespace quorvel::options
