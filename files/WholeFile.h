// WholeFile: writing a file whole, never in place. The bytes go into a new
// file of this process's own beside the target, which is synced and then
// renamed over the target, so that a reader, a crash or a power cut sees
// the old file or the whole new one, and a failed write leaves the old file
// as it was. The player's files (.settings, keys) and the build's data files
// are all written so. No SDL: the tools use it too.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// What becomes of a file already at the target.
enum class Existing {
	REPLACE, // the new file takes its place
	KEEP     // it stays, and the write fails with EEXIST
};

// Writes what `fill` writes to its stream (false: it failed) as the whole
// of `path`. False, with errno set, when anything failed; the new file is
// then gone and `path` as it was.
bool writeWholeFile(const std::string &path,
                    const std::function<bool(FILE *)> &fill,
                    Existing existing = Existing::REPLACE);
// The same for `bytes`.
bool writeWholeFile(const std::string &path, std::string_view bytes,
                    Existing existing = Existing::REPLACE);
// How Existing::KEEP links the new file: link, unless a test points it at
// one that fails as on a file system without links (a card's vfat).
extern int (*linkFile)(const char *from, const char *to);
