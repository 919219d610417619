// `TranslateOptions`: the option choices re-coded for the builders of symbols, module
// lists, convention cards and summaries: on/off choices as 1/2, two choices merged where
// the modules go by the pair, and the base system and approach overriding what they fix.
#pragma once

#include "compiler/system_options.h"

namespace quorvel::compiler {

struct GeneratorSettings {
    int OpeningStrengthCode = 0;
    int GeneralApproachCode = 0;
    int TwoNTRebidOneOverOneCode = 0;
    int TwoNTRebidTwoOverOneCode = 0;
    int Opening4432Code = 0;
    int OneNTRangeCode = 0;
    int TwoBidsCode = 0;
    int ThreeNTOpeningCode = 0;
    int ThreeBidsCode = 0;
    int TwoClubCheaperMinorCode = 0;
    int TwoNTOpeningCode = 0;
    int MajorRaisesCode = 0;
    int MinorRaisesCode = 0;
    int OneNTRebidFollowUpCode = 0;
    int OneNTStaymanCode = 0;
    int OneNTTwoLevelCode = 0;
    int OneNTThreeMinorCode = 0;
    int OneNTThreeMajorCode = 0;
    int OneNTDefenceCode = 0;
    int OneNTTexasCode = 0;
    int OneNTLebensohlCode = 0;
    int TwoNTResponsesCode = 0;
    int TwoNTTexasCode = 0;
    int WeakTwoRangeCode = 0;
    int WeakTwoTwoNTCode = 0;
    int WeakTwoNewSuitCode = 0;
    int WeakTwoLebensohlCode = 0;
    int LeapingMichaelsCode = 0;
    int OneLevelOvercallCode = 0;
    int FourCardOvercallCode = 0;
    int OvercallCode = 0;
    int JumpOvercallTwoNTCode = 0;
    int TakeoutDoubleCode = 0;
    int NegativeDoubleCode = 0;
    int DirectCueBidCode = 0;
    int TruscottTwoNTCode = 0;
    int ResponsiveDoubleCode = 0;
    int MaximalDoubleCode = 0;
    int SupportDoubleCode = 0;
    int SandwichNotrumpCode = 0;
    int PreemptiveJumpRaiseCode = 0;

    bool operator==(const GeneratorSettings&) const = default;
};

GeneratorSettings TranslateOptions(const SystemOptions& o);

}  // namespace quorvel::compiler
