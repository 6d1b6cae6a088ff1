// Fuzz target: the word-file loader.
//
// Arbitrary bytes become the main dictionary and the supplementary file:
// long lines, NUL bytes, carriage returns, scores far outside an int,
// bytes above 127. Each run loads them with the engine's real main and
// "-l" with an empty mask, which lists every record in list order, and
// compares that with the plain model.
//
// Input: a flags byte, two bytes of split position, then the bytes of both
// files. Flags bit 0 drops the main file, bit 1 the supplementary one, and
// a flags value below 8 also inserts, at the split position of the main
// file, a run of more than 64 KiB of the byte found there, so that lines
// longer than the loader's first buffer are met without huge inputs.
#include "../tests/engine/reference.h"
#include "engine_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	harness::init();
	if (size < 3)
		return 0;
	int flags = data[0];
	size_t split = (size_t)(data[1] | data[2] << 8);
	std::string bytes((const char *)data + 3, size - 3);
	split = bytes.empty() ? 0 : split % (bytes.size() + 1);

	std::string mainFile = bytes.substr(0, split);
	std::string suppFile = bytes.substr(split);
	if (flags < 8) {
		size_t at = mainFile.empty() ? 0 : split % mainFile.size();
		char fill = mainFile.empty() ? 'x' : mainFile[at];
		mainFile.insert(at, (size_t)65536 + 97 * (size_t)flags, fill);
	}
	const std::string *m = flags & 1 ? nullptr : &mainFile;
	const std::string *s = flags & 2 ? nullptr : &suppFile;

	harness::putWordFiles(m, s);
	harness::Run run = harness::runEngine(
	    {"-l", ""}, harness::lineCount(m) + harness::lineCount(s));
	std::string model;
	int modelStatus = ref::run(m, s, {"-l", ""}, model);
	if (run.status != modelStatus)
		harness::fail("-l ended with status " + std::to_string(run.status));
	harness::expectSame("listing every word", run.out, model);
	return 0;
}
