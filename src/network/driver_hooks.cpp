/*
 * Defines the single shared table of driver hooks.
 */
#include "network/driver_hooks.h"

namespace quorvel::network {

DriverHooks Drivers;

}  // namespace quorvel::network
