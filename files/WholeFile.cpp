// The whole-file writer. The new file's name is `path`.PID.tmp (PID this
// process's), made with O_EXCL and O_NOFOLLOW: an existing name (a stale
// file, a link, a FIFO) is passed over, never followed or opened, and two
// programs writing at once write two files.
#include "files/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int (*linkFile)(const char *, const char *) = link;

// A file of this process's own beside `path`, made anew. Its name is left
// in `name`.
static int createFresh(const std::string &path, std::string &name)
{
	std::string stem = path + "." + std::to_string(getpid());
	for (int tries = 0; tries < 100; tries++) {
		name = stem + (tries ? "-" + std::to_string(tries) : "") + ".tmp";
		int fd =
		    open(name.c_str(),
		         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
		if (fd != -1 || errno != EEXIST)
			return fd;
	}
	return -1; // errno is EEXIST
}

// The new file under `path` unless something is there already: link fails
// on a name that is taken. A card's vfat has no links; there the name is
// looked at first, then taken by a rename.
static bool placeUnlessTaken(const std::string &fresh, const std::string &path)
{
	if (linkFile(fresh.c_str(), path.c_str()) == 0)
		return true;
	if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)
		return false;
	struct stat st;
	if (lstat(path.c_str(), &st) == 0) {
		errno = EEXIST;
		return false;
	}
	return errno == ENOENT && rename(fresh.c_str(), path.c_str()) == 0;
}

bool writeWholeFile(const std::string &path,
                    const std::function<bool(FILE *)> &fill, Existing existing)
{
	std::string fresh;
	int fd = createFresh(path, fresh);
	if (fd == -1)
		return false;
	FILE *out = fdopen(fd, "wb");
	if (!out) {
		int error = errno;
		close(fd);
		unlink(fresh.c_str());
		errno = error;
		return false;
	}
	// Synced before the rename, so that a power cut leaves the old file or
	// the whole new one; the rename makes a reader see one or the other.
	bool ok = fill(out) && fflush(out) == 0 && !ferror(out) &&
	          fsync(fileno(out)) == 0;
	int error = errno;
	ok = fclose(out) == 0 && ok;
	if (ok) {
		ok = existing == Existing::REPLACE
		         ? rename(fresh.c_str(), path.c_str()) == 0
		         : placeUnlessTaken(fresh, path);
		error = errno;
	} else if (error == 0) {
		error = errno ? errno : EIO;
	}
	// Gone whatever happened: after a link both names hold it.
	unlink(fresh.c_str());
	errno = ok ? 0 : error;
	return ok;
}

bool writeWholeFile(const std::string &path, std::string_view bytes,
                    Existing existing)
{
	return writeWholeFile(
	    path,
	    [&](FILE *out) {
		    return fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	    },
	    existing);
}
