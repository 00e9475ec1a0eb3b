#pragma once
// The numbers that the resources (graph2d.rc) and the code share, as macros,
// which the resource compiler reads as well as the C++ compiler.

// Commands of the keys and the picture's menu.
#define GRAPH2D_SAVE_PICTURE 1101
#define GRAPH2D_COPY_PICTURE 1102
#define GRAPH2D_SHOW_HELP 1103
#define GRAPH2D_CLOSE_HELP 1104

// Each window's keys, and the picture's context menu.
#define GRAPH2D_PANEL_KEYS 201
#define GRAPH2D_PLANE_KEYS 202
#define GRAPH2D_HELP_KEYS 203
#define GRAPH2D_PICTURE_MENU 211
