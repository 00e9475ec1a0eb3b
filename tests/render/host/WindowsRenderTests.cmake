# graph2d-render.exe tested from the build machine: filled in by the next change.
