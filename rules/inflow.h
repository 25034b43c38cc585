// The inflow of the Continuous and MegaShift styles: every empty column
// takes the next prepared column of the queue.
#pragma once

// Fills the empty columns right to left from the queue, remembering the
// queue position for undo; a used-up queue is prepared afresh.
void FlowInColumns();
