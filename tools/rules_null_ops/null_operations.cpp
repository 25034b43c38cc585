/*
 * Answers what the rules ask of drawing, window, timer and sound with empty bodies, fixed values
 * or the fields of one shared object, which callers set before play and read afterwards.
 */
#include "tools/rules_null_ops/null_operations.h"

#include "rules/scoring.h"

NullOperations nullOperations = {{0, 0, 240, 268}, 1, 0, 0};

int LoadBubbleSets() { return 1; }
void DrawCell(int, int, int) { ++nullOperations.cellsDrawn; }
void RedrawSelection() {}
void OutlineCell(int, int) {}
void ClearPlayArea() {}
void DrawScoreBubble(int, int, bool) {}
void RestoreScoreBubbleArea() {}
void AnimateBurst(int) {}
void DrawScore() {}

ClientRect MainClientRect() { return nullOperations.client; }
void RepaintMainWindow() {}
void StartPulseTimer() {}
void StopPulseTimer() {}
void SetUndoEnabled(bool) {}
// Adds the time up instead of sleeping, so play never waits.
void Pause(int milliseconds) { nullOperations.pausedMs += milliseconds; }
int32_t NewSeed() { return nullOperations.seed; }

void PlayCue(SoundCue) {}
// Stands in for the end-of-game dialogs too, which write a beaten high score.
void EndGame() { FinishGame(true); }
