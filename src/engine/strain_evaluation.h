// How high our side can play in one strain on the working deal: a point count of the
// partnership turned into a level by the calling side's point tables, corrected by a
// double-dummy trick count and by the controls a slam needs; and whether notrump is
// playable at all.
#pragma once

namespace quorvel::engine {

// Evaluates StrainUnderTest: writes Eval (level, borderline, trick adjustment, game class,
// margin and target) and the working values of the judgement.
void StrainEvaluation();

// The pair's HCP and shape estimates for `strain` alone (PairHcp, PairShape), without the
// rest of the evaluation.
void PairEstimates(int strain);

// Runs the double-dummy count of `strain` at `level` for our side; writes DeclarerTricks and
// DefenderTricks.
void StrainTrickCount(int strain, int level);

// Writes StopperGaps and NotrumpPlayable for the seat to call.
void NoTrumpStoppers();

}  // namespace quorvel::engine
