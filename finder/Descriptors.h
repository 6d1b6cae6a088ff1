// The search runner's two descriptor calls, with fallbacks for the older
// kernels and C libraries of handhelds: pipe2 (Linux 2.6.27, glibc 2.9) and
// close_range (Linux 5.9, its close-on-exec flag 5.11, glibc 2.34). Each is
// used where the build has it, and its plain counterpart where the build
// lacks it or the kernel refuses it.
#pragma once

// Creates a pipe whose two ends are close-on-exec. 0, or -1 with errno set.
int openPipe(int fds[2]);
// Marks every descriptor from `lowest` on close-on-exec. Safe between fork
// and exec: it allocates nothing.
void closeOnExecFrom(int lowest);

// The fallbacks themselves: pipe and fcntl, and a walk over the open
// descriptors.
int openPipePlain(int fds[2]);
void closeOnExecFromPlain(int lowest);
