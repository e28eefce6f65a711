#pragma once
// Marks the container that holds the track rows. It carries no behaviour.
#include "platform/core/Component.h"

class WallContainerScript : public engine::Component {};
