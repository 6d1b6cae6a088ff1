// Fuzz target: the letter-bag test, in_word.
//
// Any letters of up to 119 characters and any word as the word files give
// it: the engine's answer must be the model's, and the bag must come back
// as it was.
//
// Input: one byte of letters length, the letters, then the word. The letters
// end at a NUL byte, the word at a NUL byte or a blank, as a stored word does.
#include "../tests/engine/reference.h"
#include "engine_harness.h"
#include "input_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	harness::init();
	if (size < 1)
		return 0;
	std::string letters, word;
	harness::twoStrings(data, size, LINE_SIZE - 1, letters, word);
	word = word.substr(0, word.find(' '));

	letter_bag bag, before;
	fill_bag(&bag, harness::heapCopy(letters).get());
	before = bag;
	int fits = in_word<1>(&bag, harness::heapCopy(word).get());
	std::string rest;
	if (fits != ref::inWord(letters, word, rest))
		harness::fail("in_word('" + quoted(letters) + "', '" + quoted(word) +
		              "') gave " + std::to_string(fits));
	// The bag is lent for the test, and given back as it was.
	if (memcmp(&bag, &before, sizeof bag) != 0)
		harness::fail("in_word('" + quoted(letters) + "', '" + quoted(word) +
		              "') changed the bag");
	return 0;
}
