// EvaluateDeal: measures the dealt hands (points, lengths, honours, shortness) for the
// restricted-deal generator and the samplers of hidden hands.
#pragma once

namespace quorvel::engine {

// Reads DealtHands, HandSize, CardFlags and EvTrumpSuit; writes Evaluation.
void EvaluateDeal();

}  // namespace quorvel::engine
