// The seams of neighbour_services.h.
#include "game/neighbour_services.h"

#include "engine/play_levels.h"
#include "game/table_hooks.h"
#include "records/closed_room.h"

namespace quorvel::game {

void RuleListing(int) {}
void DebugDump(int) {}
void ClearManualInfoFlags() {}
void ApplyPlayParameters(int level, int side) {
    // Levels come from the configuration and the level dialog, both kept within 0-10.
    const Status set = engine::SetPlayParameters(level, side);
    if (!set) Hooks.messageBox(platform::BoxKind::Error, set.error().message);
}
void ReadClosedRoomResults() {
    records::ReadClosedRoomResults();
}

}  // namespace quorvel::game
