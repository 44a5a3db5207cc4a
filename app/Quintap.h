// The main module's tables and init handlers, for the start-up and its tests.
#pragma once

namespace quintap {

// Sixteen font descriptions and eight cursor descriptions; each table ends at
// its first null entry.
extern const char* fon[16];
extern const char* mou[8];

void _font_init_();
void _mouse_init_();

}  // namespace quintap
