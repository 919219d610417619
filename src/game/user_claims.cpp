// The Claim and Concede commands of the user as declarer.
#include "game/user_claims.h"

#include "game/play_driver.h"
#include "network/network_services.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::game {

bool ComputerAcceptsClaim(int kind) {
    const state::QVglob& g = Glob;
    const int defenders = g.ClaimTricks, declarers = g.ConcedeTricks;
    const bool aboutToLead = g.CardInTrick == 1;
    const int rest = 14 - g.TrickNumber;
    if (kind == kUserClaim) return defenders == 0 && declarers == (aboutToLead ? rest + 1 : rest);
    // About to lead, the count began with the trick declarer's side just won.
    return defenders == rest && declarers == (aboutToLead ? 1 : 0);
}

void ClaimByUser(int kind) {
    state::QVglob& g = Glob;
    if (g.ClaimInProgress == 1) return;
    g.ClaimInProgress = 1;
    // In network play the claim goes to the host, which settles it with the defenders; a
    // request that could not be written leaves the command free to be given again.
    if (g.PlayerMode == state::player_mode::Network) {
        if (!network::NetWriteMessage(kind == kUserClaim ? "DAD_CLM.REQ" : "DAD_CON.REQ", "")) {
            g.ClaimInProgress = 0;
        }
        return;
    }
    const auto& kinds = g.SeatKinds;
    const bool humansOnBothSides =
        kinds[0] + kinds[1] > 0 && kinds[2] + kinds[3] > 0;  // North-South, East-West
    if (humansOnBothSides || ComputerAcceptsClaim(kind)) {
        g.ClaimKind = kind;
        PlayDriver();
        return;
    }
    Hooks.PlaySoundIfEnabled(5);
    Hooks.messageBox(platform::BoxKind::Information,
                     Texts.MessageTexts[kind == kUserClaim ? 188 : 189]);
    g.ClaimInProgress = 0;
}

}  // namespace quorvel::game
