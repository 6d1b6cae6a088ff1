// Descriptor calls with fallbacks for old kernels and C libraries (see
// Descriptors.h). HAVE_PIPE2 comes from the build's check of the C library;
// close_range is called through its system call number, which needs no
// particular C library and so keeps the version the program asks for low.
#include "finder/Descriptors.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

int openPipe(int fds[2])
{
#ifdef HAVE_PIPE2
	if (pipe2(fds, O_CLOEXEC) == 0)
		return 0;
	if (errno != ENOSYS)
		return -1;
#endif
	return openPipePlain(fds);
}

// The front end has one thread that starts processes, so no fork can come
// between pipe and fcntl.
int openPipePlain(int fds[2])
{
	if (pipe(fds) == -1)
		return -1;
	fcntl(fds[0], F_SETFD, FD_CLOEXEC);
	fcntl(fds[1], F_SETFD, FD_CLOEXEC);
	return 0;
}

void closeOnExecFrom(int lowest)
{
#if defined(SYS_close_range) && !defined(NO_CLOSE_RANGE)
	if (syscall(SYS_close_range, lowest, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
		return;
#endif
	closeOnExecFromPlain(lowest);
}

// The descriptor number an entry of /proc/self/fd names, or -1.
static int entryNumber(const char *name)
{
	if (!*name)
		return -1;
	int n = 0;
	for (; *name; name++) {
		if (*name < '0' || *name > '9' || n > 100000000)
			return -1;
		n = n * 10 + (*name - '0');
	}
	return n;
}

// Walks /proc/self/fd with the raw directory call, as readdir may allocate;
// without /proc, tries every number up to the descriptor limit.
void closeOnExecFromPlain(int lowest)
{
	int dir = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (dir == -1) {
		long limit = sysconf(_SC_OPEN_MAX);
		for (long fd = lowest; fd < (limit > 0 ? limit : 1024); fd++)
			fcntl(int(fd), F_SETFD, FD_CLOEXEC);
		return;
	}
	alignas(dirent64) char entries[4096];
	long n;
	while ((n = syscall(SYS_getdents64, dir, entries, sizeof entries)) > 0) {
		for (long at = 0; at < n;) {
			const dirent64 *e =
			    reinterpret_cast<const dirent64 *>(entries + at);
			int fd = entryNumber(e->d_name);
			if (fd >= lowest && fd != dir)
				fcntl(fd, F_SETFD, FD_CLOEXEC);
			at += e->d_reclen;
		}
	}
	close(dir);
}
