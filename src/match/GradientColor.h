// On its first frame, colours the first four vertices of its object's mesh start, end,
// start, end: a quad laid out like MeshQuad's fades from one end to the other. The mesh
// must have at least four vertices (else it logs and does nothing).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class GradientColor : public Component {
public:
    Color startColor{1, 0, 0, 1};
    Color endColor{0, 0, 1, 1};
    bool applied() const { return applied_; }

protected:
    void Start() override;

private:
    bool applied_ = false;
};

}  // namespace reef
