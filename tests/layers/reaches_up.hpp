#pragma once
// A .hpp header of a lower layer reaching up.
#include "engine/engine.h"
