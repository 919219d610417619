// The drivers' calls into the option windows, the card search and the closed room.
#include "game/neighbour_services.h"

#include "engine/play_levels.h"
#include "records/closed_room.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::game {

namespace {
OptionWindowHooks& windowHooks() {
    static OptionWindowHooks installed;
    return installed;
}
}  // namespace

void setOptionWindowHooks(OptionWindowHooks hooks) {
    windowHooks() = std::move(hooks);
}

void RuleListing(int mode) {
    if (windowHooks().ruleListing) windowHooks().ruleListing(mode);
}
void DebugDump(int kind) {
    if (Glob.DebugModeFlag == 1 && windowHooks().debugDump) windowHooks().debugDump(kind);
}
void ClearManualInfoFlags() {
    Glob.StopAutoSettingChecks.fill(0);
}
void ApplyPlayParameters(int level, int side) {
    // Levels come from the configuration and the level dialog, both kept within 0-10.
    const Status set = engine::SetPlayParameters(level, side);
    if (!set) Hooks.messageBox(platform::BoxKind::Error, set.error().message);
}
void ReadClosedRoomResults() {
    records::ReadClosedRoomResults();
}

}  // namespace quorvel::game
