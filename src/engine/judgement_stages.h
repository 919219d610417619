// The stages of the bidding judgement and the bidding routines they end in. Every path ends
// with a call in CurrentCall. Internal to the engine's bidding side.
#pragma once

#include "engine/judgement_common.h"

namespace quorvel::engine::judge {

// The call: a bid above the seven level becomes a pass.
void setCall(int kind, int level);
inline void pass() {
    setCall(KindPass, 0);
}

// Runs FitAssessment and StrainEvaluation on `strain`.
void evaluateStrain(int strain);

// Two places where the tests of one stage put their own code: an evaluation in place of
// StrainEvaluation (run after FitAssessment of the strain), and a stop in place of the call
// stage after the comparison. Both stay null in the program.
struct JudgementSeams {
    void (*evaluate)(int strain) = nullptr;
    void (*callStage)() = nullptr;
};
JudgementSeams& judgementSeams();
void saveCandidate(int strain);
void restoreCandidate();

// The candidate comparison: from a candidate strain, or from an already evaluated strain
// straight to its level corrections.
void candidateComparison(int candidate);
void levelCorrections();
// The strain ranking of the first stage, when a new suit was abandoned.
void rankStrainsAgain();

// The call stage: the competitive stage when the opponents made the last bid (or nobody has
// bid), else the constructive stage.
void callStage();
// DefenceMargin: how badly the opponents' last bid fails, for the competitive stage and the
// penalty-double votes.
void defenceMargin();
void competitiveStage();
void constructiveStage();
// Replies to ace asks; true when one was made.
bool aceAskReply();

// The bidding routines.
void CheapestBid(int strain);
void PenaltyDouble();
void CompetitiveBid();
void TakeoutOrBid();
void StrainBid();
void InvitationalBid();
void GameBid();
void SlamBid();
void fiveLevelSlamTry(bool fromContinuation);
void rescue();

// The strain under test and its evaluation.
inline int s_() {
    return J().StrainUnderTest;
}
inline int L_() {
    return J().Eval.Level;
}
inline int C_() {
    return J().Eval.GameClass;
}
inline int B_() {
    return J().Eval.Borderline;
}
inline int M_() {
    return J().Eval.Margin;
}
inline int F_() {
    return J().FitClass;
}
// The needed level of the strain under test.
inline int N_() {
    return neededLevel(s_());
}

}  // namespace quorvel::engine::judge
