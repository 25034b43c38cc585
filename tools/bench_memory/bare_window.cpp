// The smallest SDL2 program that does what the game's window does: a
// 480 x 588 window surface filled white and presented, then a wait for
// events with a 142 ms tick that presents again, as the focus pulse does.
// The yardstick that bench_memory.sh measures the game's memory against.
// Like the game it keeps SDL from putting the window surface on OpenGL.
#include <SDL.h>

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 480, 588, 0);
  if (window == nullptr) return 1;
  for (bool running = true; running;) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface != nullptr) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
      SDL_UpdateWindowSurface(window);
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 142) && event.type == SDL_QUIT) running = false;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
