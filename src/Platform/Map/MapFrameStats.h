#pragma once

namespace lumivex {

// What the last frame of a map view did (tests and benchmarks read it).
struct MapFrameStats {
    int tilesDrawn = 0;         // tiles of the current level that were loaded
    int tilesFromAncestor = 0;  // shown as part of a loaded ancestor, scaled up
    int tilesFromChildren = 0;  // shown from loaded tiles of the next level
    int gridTiles = 0;          // nothing loaded: the neutral grid
    bool pinLayerAsked = false; // a new pin layer was asked for in this frame
};

} // namespace lumivex
