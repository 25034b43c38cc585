// Inside the files area and its tests: the one call that puts a file or a
// folder on disk, so that a test can make it fail where no disk would.
#pragma once

using SyncCall = int (*)(int fd);
// Replaces fsync for the files that follow; null gives fsync back.
void UseSyncCall(SyncCall call);
