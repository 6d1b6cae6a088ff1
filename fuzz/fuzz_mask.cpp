// Fuzz target: the mask of a query and the matcher.
//
// Read as the mask of "-l", a mask must be lowered and reordered exactly as
// the model does it and refused at the same character with the same message;
// match must agree with the model on every accepted mask and word. A mask
// that was never shaped goes to match as well: it must not crash it.
//
// Input: one byte of mask length, the mask, then the word. Both end at a NUL
// byte, as a C string would.
#include "../tests/engine/reference.h"
#include "engine_harness.h"
#include "input_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	harness::init();
	if (size < 1)
		return 0;
	std::string mask, word;
	harness::twoStrings(data, size, LINE_SIZE - 1, mask, word);

	auto engineWord = harness::heapCopy(word);
	match(engineWord.get(), harness::heapCopy(mask).get());

	query q = {};
	parse_query(&q, 'l', harness::heapCopy(mask).get(), "");
	harness::clearOutput();
	output held;
	out_start(&held);
	int invalid = q.refused ? refuse(&q, &held) : 0;
	std::string message = harness::takeOutput(&held);
	std::string modelMask = mask, modelMessage;
	int modelInvalid = ref::checkMask(modelMask, modelMessage);
	if (invalid != modelInvalid)
		harness::fail("the mask '" + quoted(mask) + "' gave " +
		              std::to_string(invalid));
	harness::expectSame("the refusal", message, modelMessage);
	if (!invalid && modelMask.empty())
		modelMask = "*";
	harness::expectSame("the shaped mask", q.mask, modelMask);

	if (!invalid) {
		int fits = match(engineWord.get(), q.mask);
		if (fits != ref::match(word, modelMask))
			harness::fail("match('" + quoted(word) + "', '" +
			              quoted(modelMask) + "') gave " +
			              std::to_string(fits));
	}
	return 0;
}
