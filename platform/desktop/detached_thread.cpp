/*
 * Creates the thread detached from its start through an attribute object, so no join is needed to
 * free its resources.
 */
#include "platform/desktop/detached_thread.h"

#include <pthread.h>

bool DesktopStartDetached(void* (*run)(void*), void* argument) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  const bool started = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                       pthread_create(&thread, &attributes, run, argument) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}
