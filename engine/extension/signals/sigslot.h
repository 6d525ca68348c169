#pragma once

// Typed signals and the holders of their slots.
#include "engine/extension/signals/has_slots.h"
#include "engine/extension/signals/multi_threaded_local.h"
#include "engine/extension/signals/signal.h"
