// The world's dressing, derived from the world files: road pieces with their markings, kerbs and
// pavements, junctions, zebra crossings, buildings, fuel stations, the refinery's plant, gates,
// trees, street lamps, fences, signs and rocks.
#include "frontend/models/mesh_builder.h"
#include "frontend/models/model_library.h"

namespace hm::frontend {

bool BuildWorldModel(const std::vector<std::string>&, MeshBuilder&) {
    return false;
}

}  // namespace hm::frontend
