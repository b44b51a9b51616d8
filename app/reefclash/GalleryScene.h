// A look at the fish visuals without a match (--gallery): the species and bosses of the
// tables side by side, each built from the match's pooled parts in a different state,
// heading and blade level, with name labels, flags and rank crowns.
#pragma once

namespace reef {

class Engine;

void BuildGalleryScene(Engine& engine);

}  // namespace reef
