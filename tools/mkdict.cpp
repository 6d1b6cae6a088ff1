/*
** mkdict: makes the engine's main word file from a plain word list.
**
**   usage: mkdict [SOURCE [OUTPUT]]
**
** SOURCE is a list of one word per line (default: Debian's wamerican list,
** /usr/share/dict/american-english; wbritish, wamerican-large or a list of
** one's own serve as well). OUTPUT is the word file to write; absent or "-"
** means standard output. A named OUTPUT is written beside itself and renamed
** into place, so a failed run never leaves half a dictionary behind.
**
** A line of the list becomes a word when it is 1 to 29 printable ASCII
** characters without blanks (a blank would start a score in the word file),
** begins with an ASCII letter and is not a possessive ending in "'s". A
** carriage return at the line end is ignored. Other lines are skipped.
**
** The engine files a word under its first letter, lowered, and merges the
** supplementary words by walking a letter's list in byte order of those
** lowered texts; so the lines are written in that order. A word that occurs
** with and without a capital is written once, in lower case.
*/
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char *DEFAULT_SOURCE = "/usr/share/dict/american-english";
const size_t MAX_WORD = 29;  // the engine's word buffer holds 29 characters

struct Entry {
	std::string text;  // first letter lowered, the rest as it stands
	bool capital;
};

bool is_letter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_upper(char c)
{
	return c >= 'A' && c <= 'Z';
}

bool ends_with(const std::string &s, const char *tail)
{
	std::string t(tail);
	return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Turns one line of the list into an entry; false when the line is no word.
bool parse_word(std::string line, Entry &e)
{
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	if (line.empty() || line.size() > MAX_WORD || !is_letter(line[0]))
		return false;
	for (unsigned char c : line)
		if (c <= ' ' || c > '~')
			return false;
	if (ends_with(line, "'s"))
		return false;
	e.capital = is_upper(line[0]);
	if (e.capital)
		line[0] = line[0] - 'A' + 'a';
	e.text = line;
	return true;
}

// Byte order of the lowered texts; of equal texts the lower-case one first,
// so that keeping the first of a run keeps the lower-case form.
bool entry_before(const Entry &a, const Entry &b)
{
	int c = a.text.compare(b.text);
	if (c != 0)
		return c < 0;
	return !a.capital && b.capital;
}

bool same_text(const Entry &a, const Entry &b)
{
	return a.text == b.text;
}

bool write_words(const std::vector<Entry> &words, FILE *out)
{
	for (const Entry &e : words) {
		std::string w = e.text;
		if (e.capital)
			w[0] = w[0] - 'a' + 'A';
		w += '\n';
		if (fwrite(w.data(), 1, w.size(), out) != w.size())
			return false;
	}
	return fflush(out) == 0 && !ferror(out);
}

bool write_file(const std::vector<Entry> &words, const std::string &path)
{
	std::string tmp = path + ".tmp";
	FILE *out = fopen(tmp.c_str(), "wb");
	if (!out)
		return false;
	bool ok = write_words(words, out);
	ok = fclose(out) == 0 && ok;
	if (ok && rename(tmp.c_str(), path.c_str()) != 0)
		ok = false;
	if (!ok)
		remove(tmp.c_str());
	return ok;
}

}  // namespace

int main(int argc, char **argv)
{
	if (argc > 3) {
		fprintf(stderr, "usage: %s [SOURCE [OUTPUT]]\n", argv[0]);
		return 1;
	}
	const char *source = argc > 1 ? argv[1] : DEFAULT_SOURCE;
	std::string output = argc > 2 ? argv[2] : "-";

	std::ifstream in(source, std::ios::binary);
	if (!in) {
		fprintf(stderr, "mkdict: cannot read %s\n", source);
		fprintf(stderr, "usage: %s [SOURCE [OUTPUT]]\n", argv[0]);
		return 1;
	}
	std::vector<Entry> words;
	std::string line;
	Entry e;
	while (std::getline(in, line))
		if (parse_word(line, e))
			words.push_back(e);
	if (in.bad()) {
		fprintf(stderr, "mkdict: read error on %s\n", source);
		return 1;
	}

	std::sort(words.begin(), words.end(), entry_before);
	words.erase(std::unique(words.begin(), words.end(), same_text), words.end());

	bool ok = output == "-" ? write_words(words, stdout) : write_file(words, output);
	if (!ok) {
		fprintf(stderr, "mkdict: cannot write %s\n",
			output == "-" ? "standard output" : output.c_str());
		return 1;
	}
	return 0;
}
