// The 3-D drawing built-ins: mode and render states, primitives and shapes,
// projections and the world transform, matrices and the frustum, lights.
#pragma once

void InitD3DFunctions();
