// Definitions an older C library lacks, for the handheld builds against
// Debian 11's glibc (tools/handheld/cross.cmake). GCC 12's static C++
// library was built against glibc 2.36 and refers to them; the program's
// copies are not exported, so on a newer glibc the library's own stay as
// they are.
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {

// glibc 2.32. The C++ library reads it to skip atomic operations (reference
// counts, locale and string bookkeeping) while the process has one thread.
// Zero says "maybe threaded", so it always takes the atomic ones: correct
// at any time, only a little slower. Nothing here writes it.
char __libc_single_threaded = 0;

// glibc 2.36. Only std::random_device calls it (its default source), which
// neither program uses; but the object that holds it is linked in for the
// string exceptions, and the linker then finds the name in a library SDL
// pulls in (libbsd) that the program must not depend on. Kept a sound
// source of random bytes all the same: the kernel's, through the system
// call (the C library's wrapper is younger than the oldest glibc this
// build serves) or /dev/urandom on kernels before 3.17; with neither, there
// is nothing random to give, and it stops the program rather than return
// something predictable.
uint32_t arc4random(void)
{
	uint32_t value;
#ifdef SYS_getrandom
	if (syscall(SYS_getrandom, &value, sizeof value, 0) == long(sizeof value))
		return value;
#endif
	int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
	if (fd >= 0) {
		ssize_t n = read(fd, &value, sizeof value);
		close(fd);
		if (n == ssize_t(sizeof value))
			return value;
	}
	abort();
}
}
