// Fuzz target: the command line and the three searches.
//
// A small fuzzed dictionary and supplementary file, an option and fuzzed
// operands go through the engine's real main; its output and its exit
// status must be the plain model's. The anagram search is exhaustive, so
// its letters are cut to 10 characters (unless they are long enough to be
// refused outright) to keep every run short.
//
// Input: a control byte, then the first operand, the second operand and
// the supplementary file, each ended by a NUL byte, then the main file
// (NUL bytes and all). Control bits 0-3 pick the option from the table
// below, bit 4 passes the second operand, bit 5 passes the option alone,
// bit 6 drops the main file and bit 7 the supplementary one.
#include "../tests/engine/reference.h"
#include "engine_harness.h"

namespace {

const char *const options[16] = {
    "-l", "-l", "-l", "-s", "-s", "-s",   "-a", "-a",
    "-a", "-a", "-",  "",   "xl", "-lax", "-q", "+s",
};

enum { ANAGRAM_LETTERS = 10 };

// The next field up to a NUL byte, or the rest.
std::string field(const uint8_t *&p, const uint8_t *end)
{
	const uint8_t *nul = (const uint8_t *)memchr(p, '\0', (size_t)(end - p));
	const uint8_t *stop = nul ? nul : end;
	std::string s((const char *)p, (size_t)(stop - p));
	p = nul ? nul + 1 : end;
	return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	harness::init();
	if (size < 1)
		return 0;
	int control = data[0];
	const uint8_t *p = data + 1, *end = data + size;
	std::string first = field(p, end);
	std::string second = field(p, end);
	std::string suppFile = field(p, end);
	std::string mainFile((const char *)p, (size_t)(end - p));

	std::string option = options[control & 15];
	if (option.size() > 1 && option[1] == 'a' &&
	    first.size() > ANAGRAM_LETTERS && first.size() < LINE_SIZE)
		first.resize(ANAGRAM_LETTERS);
	std::vector<std::string> args{option};
	if (!(control & 32)) {
		args.push_back(first);
		if (control & 16)
			args.push_back(second);
	}
	const std::string *m = control & 64 ? nullptr : &mainFile;
	const std::string *s = control & 128 ? nullptr : &suppFile;

	harness::putWordFiles(m, s);
	harness::Run run = harness::runEngine(args, harness::lineCount(m) +
	                                                2 * harness::lineCount(s));
	std::string model;
	int modelStatus = ref::run(m, s, args, model);
	if (run.status != modelStatus)
		harness::fail("the run ended with status " +
		              std::to_string(run.status) + ", the model's with " +
		              std::to_string(modelStatus));
	harness::expectSame(option.c_str(), run.out, model);
	return 0;
}
