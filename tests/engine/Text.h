// Text helpers of the engine tests, the model and the fuzz targets: the
// bytes of a word file from its lines, and bytes made readable in a failure
// message.
#ifndef WORDMILL_TESTS_TEXT_H
#define WORDMILL_TESTS_TEXT_H

#include <cstdio>
#include <string>
#include <vector>

// The lines, each ended by a newline.
inline std::string joined(const std::vector<std::string> &lines)
{
	std::string file;
	for (const std::string &l : lines)
		file += l + "\n";
	return file;
}

// s with every byte outside printable ASCII, and the backslash, written as
// \xNN; a newline is written as \n and kept, so that output reads as lines.
inline std::string quoted(const std::string &s)
{
	std::string q;
	for (unsigned char c : s) {
		if (c >= 32 && c < 127 && c != '\\') {
			q += (char)c;
		} else {
			char esc[8];
			snprintf(esc, sizeof esc, c == '\n' ? "\\n\n" : "\\x%02x", c);
			q += esc;
		}
	}
	return q;
}

#endif
