/*
** Fuzz target: the mask check and the matcher.
**
** check_mask must lower and reorder a mask exactly as the model does and
** refuse the same first character with the same message; match must agree
** with the model on every checked mask and word. The engine's functions get
** exact-size heap copies, so a read past a terminator is caught. A mask that
** was never checked goes to match as well: it must not fit anything wrongly
** enough to crash.
**
** Input: one byte of mask length, the mask, then the word. Both end at a
** NUL byte, as a C string would.
*/
#include "engine_harness.h"
#include "../tests/engine/reference.h"

#include <memory>

namespace {

std::unique_ptr<char[]> copy(const std::string &s)
{
    std::unique_ptr<char[]> p(new char[s.size() + 1]);
    memcpy(p.get(), s.c_str(), s.size() + 1);
    return p;
}

std::string cString(const uint8_t *data, size_t size)
{
    std::string s((const char *)data, size);
    return s.substr(0, s.find('\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    harness::init();
    if (size < 1)
        return 0;
    size_t maskLen = data[0] % LINE_SIZE;
    if (maskLen > size - 1)
        maskLen = size - 1;
    std::string mask = cString(data + 1, maskLen);
    std::string word = cString(data + 1 + maskLen, size - 1 - maskLen);

    auto rawMask = copy(mask);
    auto engineWord = copy(word);
    match(engineWord.get(), rawMask.get());

    auto engineMask = copy(mask);
    harness::clearOutput();
    int invalid = check_mask(engineMask.get());
    std::string message = harness::takeOutput();
    std::string modelMask = mask, modelMessage;
    int modelInvalid = ref::checkMask(modelMask, modelMessage);
    if (invalid != modelInvalid)
        harness::fail("check_mask of '" + harness::quoted(mask) + "' gave " +
                      std::to_string(invalid));
    harness::expectSame("check_mask's message", message, modelMessage);
    harness::expectSame("the checked mask", engineMask.get(), modelMask);

    if (!invalid) {
        int fits = match(engineWord.get(), engineMask.get());
        if (fits != ref::match(word, modelMask))
            harness::fail("match('" + harness::quoted(word) + "', '" +
                          harness::quoted(modelMask) + "') gave " + std::to_string(fits));
    }
    return 0;
}
