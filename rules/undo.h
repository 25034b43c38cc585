// Taking back the last burst: board, score, burst count and queue position.
#pragma once

// Restores the state from just before the last burst, or does nothing when
// no game is in progress or nothing can be undone. One level only.
void UndoLastBurst();
