// The runner's descriptor calls and their fallbacks (for kernels and C
// libraries without pipe2 or close_range), each checked by what it leaves:
// a working pipe with both ends close-on-exec, and close-on-exec set on every
// descriptor from the given number on and on none below it. A kernel that
// refuses the newer calls is played by a seccomp filter.
#include "finder/Descriptors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool closeOnExec(int fd)
{
	return fcntl(fd, F_GETFD) & FD_CLOEXEC;
}

TEST(Descriptors, PipesWorkWithBothEndsCloseOnExec)
{
	for (auto open : {openPipe, openPipePlain}) {
		int fds[2];
		ASSERT_EQ(open(fds), 0);
		EXPECT_TRUE(closeOnExec(fds[0]));
		EXPECT_TRUE(closeOnExec(fds[1]));
		char c = 0;
		EXPECT_EQ(write(fds[1], "x", 1), 1);
		EXPECT_EQ(read(fds[0], &c, 1), 1);
		EXPECT_EQ(c, 'x');
		close(fds[0]);
		close(fds[1]);
	}
}

// Numbers above whatever the test program holds, a high one among them.
const int BELOW = 600, NUMBERS[] = {601, 602, 700, 1000};

// Opens BELOW and NUMBERS, has `mark` mark from NUMBERS[0] on, closes them
// again; true if exactly NUMBERS came out close-on-exec.
bool marksJustTheRange(void (*mark)(int))
{
	int spare = open("/dev/null", O_RDONLY);
	if (spare == -1 || dup2(spare, BELOW) != BELOW)
		return false;
	for (int fd : NUMBERS)
		if (dup2(spare, fd) != fd)
			return false;
	close(spare);
	mark(NUMBERS[0]);
	bool right = !closeOnExec(BELOW);
	for (int fd : NUMBERS) {
		right = right && closeOnExec(fd);
		close(fd);
	}
	close(BELOW);
	return right;
}

TEST(Descriptors, EveryDescriptorFromTheLowestOnIsMarked)
{
	EXPECT_TRUE(marksJustTheRange(closeOnExecFrom));
	EXPECT_TRUE(marksJustTheRange(closeOnExecFromPlain));
}

// From now on this process gets ENOSYS from close_range and from pipe2 with
// flags, as from a kernel older than they are. (pipe2 without flags stays:
// the C library's own pipe may be made of it.) False where seccomp is not to
// be had. The flags are read as the low half of the argument: little-endian.
bool refuseNewerCalls()
{
#if defined(__NR_pipe2) && defined(__NR_close_range)
	sock_filter filter[] = {
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close_range, 4, 0),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pipe2, 0, 2),
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
	};
	sock_fprog program = {sizeof filter / sizeof filter[0], filter};
	return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
	       prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
	return false;
#endif
}

TEST(Descriptors, AKernelWithoutTheNewerCallsGetsTheFallbacks)
{
	enum { NO_SECCOMP = 77 };
	pid_t pid = fork();
	ASSERT_NE(pid, -1);
	if (pid == 0) { // the filter stays with the process: a child of its own
		if (!refuseNewerCalls())
			_exit(NO_SECCOMP);
		int fds[2];
		bool refused =
		    syscall(SYS_pipe2, fds, O_CLOEXEC) == -1 && errno == ENOSYS;
		bool piped =
		    openPipe(fds) == 0 && closeOnExec(fds[0]) && closeOnExec(fds[1]);
		_exit(!refused                              ? 1
		      : !piped                              ? 2
		      : !marksJustTheRange(closeOnExecFrom) ? 3
		                                            : 0);
	}
	int status = 0;
	ASSERT_EQ(waitpid(pid, &status, 0), pid);
	ASSERT_TRUE(WIFEXITED(status));
	if (WEXITSTATUS(status) == NO_SECCOMP)
		GTEST_SKIP() << "no seccomp here";
	EXPECT_EQ(WEXITSTATUS(status), 0)
	    << "1: not refused, 2: no pipe, 3: range not marked";
}

} // namespace
