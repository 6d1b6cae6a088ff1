// Strings cut from a fuzz input, and the exact-size heap copies the engine's
// functions get, so that a read past a terminator is caught.
#ifndef FUZZ_INPUT_STRINGS_H
#define FUZZ_INPUT_STRINGS_H

#include <stdint.h>
#include <string.h>

#include <memory>
#include <string>

namespace harness {

// The bytes up to the first NUL, as a C string would hold them.
inline std::string cString(const uint8_t *data, size_t size)
{
	std::string s((const char *)data, size);
	return s.substr(0, s.find('\0'));
}

// Splits an input of at least one byte: a length byte, a first string of at
// most `most` bytes and the second string after it, each cut at a NUL byte.
inline void twoStrings(const uint8_t *data, size_t size, size_t most,
                       std::string &first, std::string &second)
{
	size_t n = data[0] % (most + 1);
	if (n > size - 1)
		n = size - 1;
	first = cString(data + 1, n);
	second = cString(data + 1 + n, size - 1 - n);
}

inline std::unique_ptr<char[]> heapCopy(const std::string &s)
{
	std::unique_ptr<char[]> p(new char[s.size() + 1]);
	memcpy(p.get(), s.c_str(), s.size() + 1);
	return p;
}

} // namespace harness

#endif
