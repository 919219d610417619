#include "network/driver_hooks.h"

namespace quorvel::network {

namespace {

void nothing() {}

}  // namespace

DriverHooks silentDriverHooks() {
    DriverHooks h;
    h.AuctionDriver = nothing;
    h.NewAuction = nothing;
    h.PlayDriver = nothing;
    h.NewPlay = nothing;
    h.RestoreBoardSuitLengths = nothing;
    h.ResetSession = nothing;
    h.ResetTableDisplay = nothing;
    h.ShowFinishedBoard = nothing;
    h.SaveLastSession = nothing;
    h.NextLastSessionFile = nothing;
    h.LoadBiddingSystems = nothing;
    return h;
}

DriverHooks Drivers = silentDriverHooks();

}  // namespace quorvel::network
