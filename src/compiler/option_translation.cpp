/*
 * Builds the GeneratorSettings from a SystemOptions. Most choices are copied across unchanged;
 * zero-based choices are shifted up by one, and on/off choices become 1 or 2. A few codes are
 * derived from more than one option. A base-system choice of 1 or 2 is applied last, overriding
 * some of the codes copied before it.
 */
#include "compiler/option_translation.h"

namespace quorvel::compiler {

namespace {

// A weak notrump fixes the balanced minimum: 13 HCP with 13-15, 12 HCP with 12-14.
int openingStrength(const SystemOptions& o) {
    // band rounds OpeningMinimum down to 0, 4 or 8. With notrump range 4 the result is 1 plus the
    // band, and with range 5 it is 3 plus the band, so OpeningMinimum 6 with range 5 gives 7.
    // Other ranges pass OpeningMinimum through unchanged.
    const int band = o.OpeningMinimum <= 4 ? 0 : o.OpeningMinimum <= 8 ? 4 : 8;
    if (o.OneNTRange == 4) return 1 + band;
    if (o.OneNTRange == 5) return 3 + band;
    return o.OpeningMinimum;
}

int onOff(int value) {
    // Zero maps to 1; every other value, negatives included, maps to 2.
    return value == 0 ? 1 : 2;
}

}  // namespace

GeneratorSettings TranslateOptions(const SystemOptions& o) {
    GeneratorSettings g;
    g.OpeningStrengthCode = openingStrength(o);

    g.GeneralApproachCode = o.GeneralApproach;
    // An approach of 3 or more forces 1 whatever the option says. Approach 5, or major-raise
    // option 9, forces the one-over-one 2NT code to 1. Approach 5 also forces the two-over-one
    // code to 2, ahead of the range rule.
    g.Opening4432Code = o.GeneralApproach >= 3 ? 1 : o.Opening4432;
    g.TwoNTRebidOneOverOneCode =
        o.GeneralApproach == 5 || o.MajorRaises == 9 ? 1 : o.TwoNTRebidOneOverOne;
    g.TwoNTRebidTwoOverOneCode = o.GeneralApproach == 5 ? 2
                                 : o.OneNTRange >= 4    ? 1
                                                        : o.TwoNTRebidTwoOverOne;

    g.OneNTRangeCode = o.OneNTRange;
    g.TwoBidsCode = o.TwoBids;
    g.ThreeNTOpeningCode = o.ThreeNTOpening;
    g.ThreeBidsCode = o.ThreeBids;
    g.TwoClubCheaperMinorCode = o.TwoClubCheaperMinor + 1;
    g.TwoNTOpeningCode = o.TwoNTOpening;
    g.MajorRaisesCode = o.MajorRaises;
    g.MinorRaisesCode = o.MinorRaises;
    g.OneNTRebidFollowUpCode = o.OneNTRebidFollowUp;
    // Stayman option 3 is folded onto 1; the other values pass through unchanged.
    g.OneNTStaymanCode = o.OneNTStayman == 3 ? 1 : o.OneNTStayman;
    g.OneNTTwoLevelCode = o.OneNTTwoLevel;
    g.OneNTThreeMinorCode = o.OneNTThreeMinor;
    g.OneNTThreeMajorCode = o.OneNTThreeMajor;
    g.OneNTDefenceCode = o.OneNTDefence;
    g.OneNTTexasCode = o.OneNTTexas;
    g.OneNTLebensohlCode = o.OneNTLebensohl;
    g.TwoNTResponsesCode = o.TwoNTResponses;
    g.TwoNTTexasCode = o.TwoNTTexas;
    g.WeakTwoRangeCode = o.WeakTwoRange;
    g.WeakTwoTwoNTCode = o.WeakTwoTwoNT;
    g.WeakTwoNewSuitCode = o.WeakTwoNewSuit;
    g.WeakTwoLebensohlCode = o.WeakTwoLebensohl + 1;
    g.LeapingMichaelsCode = o.LeapingMichaels + 1;
    g.OneLevelOvercallCode = o.OneLevelOvercall;
    g.FourCardOvercallCode = o.FourCardOvercall + 1;
    // Two options are merged into one code. The jump-overcall choice picks a block of three and
    // the two-level choice a place within it, so jump 2 with two-level 3 gives 6. When either
    // option is out of range the code stays 0.
    if (o.TwoLevelOvercall >= 1 && o.TwoLevelOvercall <= 3 && o.JumpOvercall >= 1 &&
        o.JumpOvercall <= 2) {
        g.OvercallCode = (o.JumpOvercall - 1) * 3 + o.TwoLevelOvercall;
    }
    g.JumpOvercallTwoNTCode = o.JumpOvercallTwoNT;
    g.TakeoutDoubleCode = o.TakeoutDouble;
    g.NegativeDoubleCode = onOff(o.NegativeDouble);
    g.DirectCueBidCode = o.DirectCueBid + 1;
    g.TruscottTwoNTCode = onOff(o.TruscottTwoNT);
    g.ResponsiveDoubleCode = onOff(o.ResponsiveDouble);
    g.MaximalDoubleCode = o.MaximalDouble + 1;
    g.SupportDoubleCode = o.SupportDouble + 1;
    g.SandwichNotrumpCode = o.SandwichNotrump + 1;
    g.PreemptiveJumpRaiseCode = o.PreemptiveJumpRaise + 1;

    // A strong-club base system fixes the approach, the notrump range and the defences.
    if (o.BaseSystem == 1) {
        // These overrides run after every derived code above, which were computed from the
        // unoverridden options: Opening4432Code, for instance, was already decided from
        // o.GeneralApproach.
        g.GeneralApproachCode = 3;
        g.OneNTRangeCode = 4;
        g.TwoBidsCode = 1;
    } else if (o.BaseSystem == 2) {
        g.GeneralApproachCode = 1;
        g.OneNTRangeCode = 3;
    }
    if (o.BaseSystem == 1 || o.BaseSystem == 2) {
        g.WeakTwoLebensohlCode = 2;
        g.OneNTDefenceCode = 4;
    }
    return g;
}

}  // namespace quorvel::compiler
