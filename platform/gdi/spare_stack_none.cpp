// Where there are no threads (the page), the call runs on the caller's own
// stack, which is made large enough for the hinter's deepest frames.
#include "platform/gdi/spare_stack.h"

void RunOnSpareStack(void (*work)(void*), void* context) { work(context); }
