#pragma once
// The roles assistive technologies see for graph2d's own widget classes: the
// two windows are frames, the picture is an image. Qt's defaults would make
// all three bare fillers.

namespace graph2d {

// Installs the roles once; later calls do nothing.
void InstallAccessibleRoles();

} // namespace graph2d
