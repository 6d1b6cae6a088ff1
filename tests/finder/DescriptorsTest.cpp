// The runner's descriptor calls and their fallbacks (for kernels and C
// libraries without pipe2 or close_range), each checked by what it leaves:
// a working pipe with both ends close-on-exec, and close-on-exec set on every
// descriptor from the given number on and on none below it.
#include "finder/Descriptors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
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

TEST(Descriptors, EveryDescriptorFromTheLowestOnIsMarked)
{
	// Numbers above whatever the test program holds, a high one among them.
	const int below = 600, numbers[] = {601, 602, 700, 1000};
	for (auto mark : {closeOnExecFrom, closeOnExecFromPlain}) {
		int spare = open("/dev/null", O_RDONLY);
		ASSERT_NE(spare, -1);
		ASSERT_EQ(dup2(spare, below), below);
		for (int fd : numbers)
			ASSERT_EQ(dup2(spare, fd), fd);
		close(spare);
		mark(numbers[0]);
		EXPECT_FALSE(closeOnExec(below));
		for (int fd : numbers) {
			EXPECT_TRUE(closeOnExec(fd)) << fd;
			close(fd);
		}
		close(below);
	}
}

} // namespace
