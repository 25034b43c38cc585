// The one-pixel outline around the marked group, on the edge pixels of its cells.
#pragma once

#include "platform/wintypes.h"

// The outline pieces of one marked cell while the group is being found:
// a neighbour is in the group when it holds the same colour.
void OutlineCell(HDC dc, int column, int row);

// The outline of the whole marked group, judged by the selected flags.
void OutlineSelection(HDC dc);
