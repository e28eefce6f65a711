#pragma once
// The built track as JSON, for designers and tests inspecting a level:
// rows (x, z), shape walls (kind, x, z), pads, spikes and coins (kind, x, z,
// and for jump pads whether the wall behind is up) and the goal's z.
#include <string>

#include <nlohmann/json.hpp>

class TrackGenerator;

nlohmann::ordered_json TrackToJson(const TrackGenerator& track);
