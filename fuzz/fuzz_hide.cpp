// Fuzz target: the reader of the player's HIDE file.
//
// Arbitrary bytes become the main dictionary and HIDE: NUL bytes, long
// lines, carriage returns, keep lines, bytes above 127. Each run lists
// every word with -H and compares that with the plain model.
//
// Input: two bytes of split position, then the bytes of both files.
#include "../tests/engine/reference.h"
#include "engine_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	harness::init();
	if (size < 2)
		return 0;
	size_t split = (size_t)(data[0] | data[1] << 8);
	std::string bytes((const char *)data + 2, size - 2);
	split = bytes.empty() ? 0 : split % (bytes.size() + 1);
	std::string mainFile = bytes.substr(0, split);
	std::string hideFile = bytes.substr(split);

	harness::putWordFiles(&mainFile, nullptr);
	harness::putFile(harness::hide, &hideFile);
	harness::Run run =
	    harness::runEngine({"-H", "-l", ""}, harness::lineCount(&mainFile));
	harness::putFile(harness::hide, nullptr);
	std::string model;
	int modelStatus =
	    ref::run(&mainFile, nullptr, {"-H", "-l", ""}, model, &hideFile);
	if (run.status != modelStatus)
		harness::fail("-H -l ended with status " + std::to_string(run.status));
	harness::expectSame("listing every word with -H", run.out, model);
	return 0;
}
