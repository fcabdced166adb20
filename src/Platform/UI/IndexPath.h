#pragma once

namespace lumivex::ui {

// A row of a table (section, row) or an item of a collection view.
struct IndexPath {
    int section = 0;
    int row = 0; // also the item of a collection view
    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

} // namespace lumivex::ui
