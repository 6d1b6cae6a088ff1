// Fuzz target: the reader of the definitions file.
//
// Arbitrary bytes become the definitions file, in the player's run folder
// (under a HOME of the target's own), beside a main dictionary of a few
// words; each input is read by -H (the hidden words), -D (the binary search
// of the lemmas, the glosses and their code words) and both. A run may
// refuse the file, with status 1, but must neither crash nor read outside
// what it holds.
//
// Input: a flags byte, then the file's bytes. Flags bit 0 puts the magic
// in front of them, so that most inputs reach past it; the other bits
// choose the word -D looks up.
#include <errno.h>

#include "../engine/defs_format.h"
#include "engine_harness.h"

namespace {

std::string defsPath;

void removeDefs()
{
	unlink(defsPath.c_str());
	std::string d = harness::folder + "/home/.local/share/wordmill";
	for (int i = 0; i < 4; i++) {
		rmdir(d.c_str());
		d = d.substr(0, d.rfind('/'));
	}
}

void init()
{
	if (!defsPath.empty())
		return;
	harness::init();
	std::string d = harness::folder + "/home";
	setenv("HOME", d.c_str(), 1);
	for (const char *part : {"", "/.local", "/share", "/wordmill"}) {
		d += part;
		if (mkdir(d.c_str(), 0700) != 0 && errno != EEXIST)
			harness::fail("cannot make " + d);
	}
	defsPath = d + "/definitions";
	atexit(removeDefs);
	std::string words = "ant\nbee\nGeese\ngoose\nsaw\nzebra\n";
	harness::putWordFiles(&words, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	init();
	if (size < 1)
		return 0;
	static const char *const words[] = {"goose", "geese", "a",    "zzzz",
	                                    "bee",   "saw",   "best", "dreams"};
	std::string file((const char *)data + 1, size - 1);
	if (data[0] & 1)
		file = std::string(DEFS_MAGIC, DEFS_MAGIC_LEN) + file;
	harness::putFile(defsPath.c_str(), &file);
	const std::string word = words[data[0] >> 1 & 7];
	const std::vector<std::vector<std::string>> runs = {
	    {"-H", "-l", ""}, {"-D", word}, {"-H", "-D", word}};
	for (const auto &args : runs) {
		harness::Run run = harness::runEngine(args, 6);
		if (run.status != 0 && run.status != 1)
			harness::fail("status " + std::to_string(run.status));
	}
	return 0;
}
