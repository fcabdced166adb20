#pragma once

namespace lumivex {

// What the map shows: every pin, only camera pins, or only the user's device pins.
enum class AnnotationFilter { all, cameras, myAnnotations };

} // namespace lumivex
