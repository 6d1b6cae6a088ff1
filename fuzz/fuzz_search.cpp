// Fuzz target: the command line, its options and the three searches.
//
// A small fuzzed dictionary and supplementary file, options, a search option
// and fuzzed operands go through the engine's real main; its output and its
// exit status must be the plain model's. The anagram search is exhaustive,
// so its letters are cut to 10 characters (unless they are long enough to be
// refused outright) and to 2 blanks, to keep every run short.
//
// Input: a control byte, an options byte, then the first operand, the
// second operand, the value of -m, the word of -w and the supplementary
// file, each ended by a NUL byte, then the main file (NUL bytes and all).
// Control bits 0-3 pick the search option from the table below, bit 4
// passes the second operand, bit 5 passes the option alone, bit 6 drops the
// main file and bit 7 the supplementary one. Options bits 0-4 pass -n, -L,
// -m, -w and -d (naming the main file), bit 5 puts them in reverse order,
// and bit 6 ends them with an option that lacks its value.
#include "../tests/engine/reference.h"
#include "engine_harness.h"

#include <algorithm>

namespace {

const char *const searches[16] = {
    "-l", "-l", "-l", "-s", "-s", "-s",   "-a", "-a",
    "-a", "-a", "-",  "",   "xl", "-lax", "-q", "+s",
};

enum { ANAGRAM_LETTERS = 10, ANAGRAM_BLANKS = 2 };

// The next field up to a NUL byte, or the rest.
std::string field(const uint8_t *&p, const uint8_t *end)
{
	const uint8_t *nul = (const uint8_t *)memchr(p, '\0', (size_t)(end - p));
	const uint8_t *stop = nul ? nul : end;
	std::string s((const char *)p, (size_t)(stop - p));
	p = nul ? nul + 1 : end;
	return s;
}

// Letters the exhaustive search and the model answer quickly.
void shortRack(std::string &letters)
{
	if (letters.size() > ANAGRAM_LETTERS && letters.size() < LINE_SIZE)
		letters.resize(ANAGRAM_LETTERS);
	int blanks = 0;
	for (char &c : letters)
		if (c == '?' && ++blanks > ANAGRAM_BLANKS)
			c = 'a';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	harness::init();
	if (size < 2)
		return 0;
	int control = data[0], chosen = data[1];
	const uint8_t *p = data + 2, *end = data + size;
	std::string first = field(p, end);
	std::string second = field(p, end);
	std::string minLen = field(p, end);
	std::string must = field(p, end);
	std::string suppFile = field(p, end);
	std::string mainFile((const char *)p, (size_t)(end - p));
	const std::string *m = control & 64 ? nullptr : &mainFile;
	const std::string *s = control & 128 ? nullptr : &suppFile;

	std::vector<std::vector<std::string>> options;
	if (chosen & 1)
		options.push_back({"-n"});
	if (chosen & 2)
		options.push_back({"-L"});
	if (chosen & 4)
		options.push_back({"-m", minLen});
	if (chosen & 8)
		options.push_back({"-w", must});
	if (chosen & 16 && m) // a -d file that cannot be opened has its test
		options.push_back({"-d", harness::dict});
	if (chosen & 32)
		std::reverse(options.begin(), options.end());
	std::vector<std::string> args;
	for (const auto &o : options)
		args.insert(args.end(), o.begin(), o.end());
	if (chosen & 64)
		args.push_back(chosen & 128 ? "-m" : "-w");

	std::string search = searches[control & 15];
	if (search.size() > 1 && search[1] == 'a')
		shortRack(first);
	args.push_back(search);
	if (!(control & 32)) {
		args.push_back(first);
		if (control & 16)
			args.push_back(second);
	}

	harness::putWordFiles(m, s);
	harness::Run run = harness::runEngine(args, harness::lineCount(m) +
	                                                2 * harness::lineCount(s));
	std::string model;
	int modelStatus = ref::run(m, s, args, model);
	if (run.status != modelStatus)
		harness::fail("the run ended with status " +
		              std::to_string(run.status) + ", the model's with " +
		              std::to_string(modelStatus));
	harness::expectSame(search.c_str(), run.out, model);
	return 0;
}
