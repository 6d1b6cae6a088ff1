/*
** Fuzz target: the letter-bag test, in_word.
**
** Any letters of up to 119 characters and any word: the answer and the
** leftover must be the model's, the leftover must fit a buffer exactly as
** long as the letters (a heap block of that size, so one byte more is
** caught), and a word that does not fit must leave that buffer untouched.
**
** Input: one byte of letters length, the letters, then the word; both end
** at a NUL byte.
*/
#include "engine_harness.h"
#include "../tests/engine/reference.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    harness::init();
    if (size < 1)
        return 0;
    size_t n = data[0] % LINE_SIZE;
    if (n > size - 1)
        n = size - 1;
    std::string letters((const char *)data + 1, n);
    letters = letters.substr(0, letters.find('\0'));
    std::string word((const char *)data + 1 + n, size - 1 - n);
    word = word.substr(0, word.find('\0'));

    std::unique_ptr<char[]> l(new char[letters.size() + 1]);
    std::unique_ptr<char[]> w(new char[word.size() + 1]);
    std::unique_ptr<char[]> rest(new char[letters.size() + 1]);
    memcpy(l.get(), letters.c_str(), letters.size() + 1);
    memcpy(w.get(), word.c_str(), word.size() + 1);
    memset(rest.get(), '#', letters.size() + 1);

    int fits = in_word(l.get(), w.get(), rest.get());
    std::string modelRest;
    int modelFits = ref::inWord(letters, word, modelRest);
    if (fits != modelFits)
        harness::fail("in_word('" + harness::quoted(letters) + "', '" +
                      harness::quoted(word) + "') gave " + std::to_string(fits));
    if (fits)
        harness::expectSame("in_word's leftover", rest.get(), modelRest);
    else if (std::string(rest.get(), letters.size() + 1) !=
             std::string(letters.size() + 1, '#'))
        harness::fail("in_word wrote its leftover for a word that does not fit");
    if (letters != l.get() || word != w.get())
        harness::fail("in_word changed its arguments");
    return 0;
}
