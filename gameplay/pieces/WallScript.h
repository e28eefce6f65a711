#pragma once
// Marks a track row. It carries no behaviour; the tools find rows by it.
#include "platform/core/Component.h"

class WallScript : public engine::Component {};
