// What the rules ask of the other layers. The rules call nothing else of
// the view, the shell or the records; each function here is defined by the
// layer named beside it, or by the recording fake in the rule tests.
//
// Drawing goes to a device context of the main window that the operation in
// progress (a turn, an undo, a cursor move) holds; the view and the shell
// agree on it, the rules never see it.
#pragma once

#include <cstdint>
#include "rules/records.h"

struct ClientRect {
  int32_t left, top, right, bottom;  // right and bottom exclusive
};

// View.
int LoadBubbleSets();                          // sheets and sprite surface ready
void DrawCell(int column, int row, int kind);  // kind 0..4 a bubble, kEmptyKind white
void RedrawSelection();                        // marked cells drawn plainly
void OutlineCell(int column, int row);         // outline pieces of one marked cell
void ClearPlayArea();                          // client area below the header white
void DrawScoreBubble(int column, int row, bool saveBackground);
void RestoreScoreBubbleArea();
void AnimateBurst(int color);  // burst frames, pop cue, pause
void DrawScore();

// Shell.
ClientRect MainClientRect();
void RepaintMainWindow();  // the whole client area, background not erased
void StartPulseTimer();
void StopPulseTimer();
void SetUndoEnabled(bool enabled);
void Pause(int milliseconds);  // blocks the thread; the clock is the platform's
int32_t NewSeed();             // the seed of a new game

// Records.
void PlayCue(SoundCue cue);
void SaveState();
void EndGame();  // over the main window
