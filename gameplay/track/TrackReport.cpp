/*
 * Turns a built track into ordered JSON by copying the generator's lists, without changing the
 * generator. Elements are sorted into three lists by kind and keep their placing order within
 * each.
 */
#include "gameplay/track/TrackReport.h"

#include "gameplay/track/TrackGenerator.h"

namespace {

nlohmann::ordered_json PieceJson(INGAME_OBJECT kind, const engine::Vector3& at) {
    return {{"kind", IngameObjectName(kind)}, {"x", at.x}, {"z", at.z}};
}

// Jump pads and speed bursts both fall to the default and share the pads list.
const char* ElementList(INGAME_OBJECT kind) {
    switch (kind) {
        case INGAME_OBJECT::SPIKES: return "spikes";
        case INGAME_OBJECT::COIN: return "coins";
        default: return "pads";
    }
}

}  // namespace

nlohmann::ordered_json TrackToJson(const TrackGenerator& track) {
    nlohmann::ordered_json out;
    out["level"] = track.level.id;
    out["speed"] = track.level.speed;
    nlohmann::ordered_json& rows = out["rows"] = nlohmann::ordered_json::array();
    // ordered_json stores its members in a vector, so adding a key to out can invalidate this
    // reference; rows is filled before the next key is made.
    for (const engine::Vector3& row : track.wallPositions) rows.push_back({{"x", row.x}, {"z", row.z}});
    nlohmann::ordered_json& shapeWalls = out["shapeWalls"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < track.roomPositions.size(); ++i)
        shapeWalls.push_back(PieceJson(track.roomKinds[i], track.roomPositions[i]));
    // Made up front so that a list without elements still appears, as an empty array.
    for (const char* list : {"pads", "spikes", "coins"}) out[list] = nlohmann::ordered_json::array();
    for (const TrackPiece& piece : track.elements) {
        nlohmann::ordered_json entry = PieceJson(piece.kind, piece.position);
        if (piece.kind == INGAME_OBJECT::JUMP) entry["jumpWall"] = piece.jumpWallOn;
        out[ElementList(piece.kind)].push_back(std::move(entry));
    }
    out["goalZ"] = track.goalPositionZ;
    return out;
}
