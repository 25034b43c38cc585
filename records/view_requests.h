// What the records' dialogs ask of the view, defined by the view and the
// shell. The rules never call these, so they stand apart from the rules'
// own list of operations.
#pragma once

void ReleaseBubbleSets();  // the next drawing loads the chosen set afresh
void DrawStyleName();      // the header's style name, on the main window
