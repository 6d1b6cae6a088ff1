// Waiting between frames: the frame loop sleeps here until there is an
// input event, input on the application's descriptor, or its time is up.
#pragma once

// Returns when an SDL event is queued, `fd` (unless -1) is readable, or
// `timeoutMs` (unless -1) has passed.
void waitForInput(int fd, int timeoutMs);

// What the frame loop waits with: waitForInput, unless a test points it at
// a stand-in.
extern void (*frameWait)(int fd, int timeoutMs);
