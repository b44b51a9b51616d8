/*
 * Writes the two colours into the mesh's vertices once, at Start, so changing startColor or
 * endColor later does not recolour the quad. Vertices beyond the fourth keep the colour they had.
 */
#include "match/GradientColor.h"

#include "match/MeshQuad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

void GradientColor::Start() {
    auto* quad = GetComponent<MeshQuad>();
    if (!quad || quad->mesh.vertices.size() < 4) {
        Log::Warning("GradientColor needs a mesh of at least four vertices on " + gameObject().name);
        return;
    }
    const Color32 start = Color32::From(startColor), end = Color32::From(endColor);
    std::vector<Vertex>& v = quad->mesh.vertices;
    v[0].color = start;
    v[1].color = end;
    v[2].color = start;
    v[3].color = end;
    applied_ = true;
}

}  // namespace reef
