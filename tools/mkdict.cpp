// mkdict: makes the engine's main word file from plain word lists.
//
//   usage: mkdict [-v] [-o OUTPUT] SOURCE...
//
// Each SOURCE is a list of one word per line: Debian's scowl lists by
// category and size (/usr/share/dict/scowl), wamerican or wbritish, or a list
// of one's own. OUTPUT is the word file to write; absent or "-" means
// standard output. A named OUTPUT is written beside itself and renamed into
// place, so a failed run never leaves half a dictionary behind. -v counts on
// standard error the lines each rule dropped.
//
// A line of a list becomes a word when it is 1 to 29 printable ASCII
// characters without blanks (a blank would start a score in the word file)
// and begins with an ASCII letter. Dropped as unplayable: possessives ending
// in "'s", single letters other than "a" and "I", entries in capitals alone
// (HTML, AA) and two-letter ones with a capital (element symbols such as Sn
// and Na, Hz, Ms). A carriage return at the line end is ignored.
//
// The engine files a word under its first letter, lowered, and merges the
// supplementary words by walking a letter's list in byte order of those
// lowered texts; so the lines are written in that order. A word that occurs
// with and without a capital is written once, in lower case.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const size_t MAX_WORD = 29; // the engine's word buffer holds 29 characters

// Why a line of a list is no word; the order of the checks.
enum Rule {
	KEPT,
	NOT_A_WORD,
	TOO_LONG,
	POSSESSIVE,
	SINGLE_LETTER,
	ALL_CAPITALS,
	TWO_WITH_CAPITAL,
	RULES
};
const char *RULE_NAMES[RULES] = {
    nullptr, // KEPT is no rule
    "not a word (empty, blank inside, not ASCII, no initial letter)",
    "over 29 characters",
    "possessives ('s)",
    "single letters other than a and I",
    "all capitals (AA, HTML)",
    "two letters with a capital (Sn, Hz)",
};

struct Entry {
	std::string text; // first letter lowered, the rest as it stands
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

bool is_lower(char c)
{
	return c >= 'a' && c <= 'z';
}

bool ends_with(const std::string &s, const char *tail)
{
	std::string t(tail);
	return s.size() >= t.size() &&
	       s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The rule that drops this line (CR already gone), or KEPT.
Rule rule_for(const std::string &line)
{
	if (line.empty() || !is_letter(line[0]))
		return NOT_A_WORD;
	for (unsigned char c : line)
		if (c <= ' ' || c > '~')
			return NOT_A_WORD;
	if (line.size() > MAX_WORD)
		return TOO_LONG;
	if (ends_with(line, "'s"))
		return POSSESSIVE;
	if (line.size() == 1)
		return line == "a" || line == "I" ? KEPT : SINGLE_LETTER;
	if (std::none_of(line.begin(), line.end(), is_lower))
		return ALL_CAPITALS;
	if (line.size() == 2 && is_upper(line[0]))
		return TWO_WITH_CAPITAL;
	return KEPT;
}

// Turns one line of a list into an entry, or names the rule that drops it.
Rule parse_word(std::string line, Entry &e)
{
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	Rule r = rule_for(line);
	if (r != KEPT)
		return r;
	e.capital = is_upper(line[0]);
	if (e.capital)
		line[0] = line[0] - 'A' + 'a';
	e.text = line;
	return KEPT;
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

void usage(const char *argv0)
{
	fprintf(stderr, "usage: %s [-v] [-o OUTPUT] SOURCE...\n", argv0);
	exit(1);
}

// Adds the words of one list to `words` and counts the lines per rule.
bool read_list(const char *source, std::vector<Entry> &words, size_t *counts)
{
	std::ifstream in(source, std::ios::binary);
	if (!in) {
		fprintf(stderr, "mkdict: cannot read %s\n", source);
		return false;
	}
	std::string line;
	Entry e;
	while (std::getline(in, line)) {
		Rule r = parse_word(line, e);
		counts[r]++;
		if (r == KEPT)
			words.push_back(e);
	}
	if (in.bad()) {
		fprintf(stderr, "mkdict: read error on %s\n", source);
		return false;
	}
	return true;
}

} // namespace

int main(int argc, char **argv)
{
	bool verbose = false;
	std::string output = "-";
	int i = 1;
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (!strcmp(argv[i], "-v"))
			verbose = true;
		else if (!strcmp(argv[i], "-o") && i + 1 < argc)
			output = argv[++i];
		else
			usage(argv[0]);
	}
	if (i == argc)
		usage(argv[0]);

	std::vector<Entry> words;
	size_t counts[RULES] = {};
	for (; i < argc; i++)
		if (!read_list(argv[i], words, counts))
			return 1;

	std::sort(words.begin(), words.end(), entry_before);
	size_t found = words.size();
	words.erase(std::unique(words.begin(), words.end(), same_text),
	            words.end());

	bool ok =
	    output == "-" ? write_words(words, stdout) : write_file(words, output);
	if (!ok) {
		fprintf(stderr, "mkdict: cannot write %s\n",
		        output == "-" ? "standard output" : output.c_str());
		return 1;
	}
	if (verbose) {
		fprintf(stderr, "mkdict: %zu words written\n", words.size());
		for (int r = NOT_A_WORD; r < RULES; r++)
			fprintf(stderr, "%9zu %s\n", counts[r], RULE_NAMES[r]);
		fprintf(stderr, "%9zu repeats (also with and without a capital)\n",
		        found - words.size());
	}
	return 0;
}
