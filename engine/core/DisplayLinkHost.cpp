/*
 * Keeps the installed host in one atomic pointer, so install and lookup from different threads do
 * not race.
 */
#include "engine/core/DisplayLinkHost.h"

#include <atomic>

namespace engine2d {
namespace {

std::atomic<DisplayLinkHost*> g_host{nullptr};

}  // namespace

void DisplayLinkHost::install(DisplayLinkHost* host) { g_host.store(host); }

DisplayLinkHost* DisplayLinkHost::installed() { return g_host.load(); }

}  // namespace engine2d
