// mkdict: makes the engine's word files from plain word lists.
//
//   usage: mkdict [-v] [-o OUTPUT] [-c CLIPPED]... [-p PLURALS]...
//                 [-w WORDNET_DIR] SOURCE...
//
// Each SOURCE is a list of one word per line, in ASCII or UTF-8: Debian's
// scowl lists by category and size (/usr/share/dict/scowl), wamerican or
// wbritish, or a list of one's own. OUTPUT is the word file to write; absent
// or "-" means standard output. A named OUTPUT is written beside itself and
// renamed into place, so a failed run never leaves half a dictionary behind.
// -v counts on standard error the lines each rule dropped or folded.
//
// Each CLIPPED is a list of abbreviations (scowl's english-abbreviations):
// most are no words (abbr, mph, etc), but some clipped words are what
// players type (app, intro, vocab). An entry of them is kept when it is
// written in lower case letters, holds a vowel (a e i o u) and is a word a
// player types: its plural (-s, or -es after o) is among the words kept or
// those of the PLURALS lists (a larger scowl list: admins, vocabs), or
// WordNet has it as a lemma (the index files of WORDNET_DIR, Debian's
// wordnet-base). It then goes through the rules below like any entry.
//
// The engine lowers only a word's first letter and compares the rest as it
// stands, so a word it can find by its letters is ASCII letters alone, with
// at most the first a capital. Every entry is brought to that form or
// dropped, by these rules in this order:
//
// - Not a word: an empty line, a blank or control character inside (a blank
//   would start a score in the word file), no initial letter.
// - Accents are folded (café -> cafe, Ångström -> Angstrom): English writes
//   these words either way and a grid has no accents.
// - Other characters drop the entry: digits, hyphens, other signs and
//   letters of other scripts. The parts of a hyphenated compound are words
//   of their own, which the anagram search joins.
// - Possessives ('s, or an apostrophe at the end) and contractions ('d 'll
//   'm 're 've 't: I'd, can't) are dropped; they are forms of other words.
// - Other apostrophes are taken out (O'Brien -> Obrien, Xi'an -> Xian), as a
//   crossword writes those words.
// - Single letters other than a and I are dropped; so are entries in
//   capitals alone (HTML, OK), two-letter entries with a capital (element
//   and unit symbols: Sn, Hz, dB) and two-letter entries not on the list of
//   two-letter words below (letter plurals and symbols: ls, ts, kb).
// - Inner capitals: where two capitals stand side by side, or the entry has
//   no vowel, an abbreviation or symbol is part of it (MySQL, iOS, OKed, kHz)
//   and it is dropped. Otherwise the capitals are lowered and the entry is
//   written as a name, its first letter a capital (McCarthy -> Mccarthy,
//   DiCaprio -> Dicaprio, iPhone -> Iphone): the same letters, as a grid
//   holds them.
// - Entries over 29 characters are dropped (the engine's word buffer).
//
// The engine files a word under its first letter, lowered, and merges the
// supplementary words by walking a letter's list in byte order of those
// lowered texts; so the lines are written in that order. A word that occurs
// twice, with and without a capital or once folded, is written once, in
// lower case when it occurs so.
#include "files/WholeFile.h"
#include "tools/usage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

const size_t MAX_WORD = 29; // the engine's word buffer holds 29 characters

// The two-letter words kept: words of their own in a general dictionary,
// not abbreviations, symbols, letter names or plurals, foreign words or
// variant spellings.
const char *const TWO_LETTER_WORDS[] = {
    "aa", "ad", "ah", "ai", "am", "an", "as", "at", "aw", "ax", "ba", "be",
    "bi", "by", "do", "eh", "el", "em", "en", "er", "ex", "fa", "go", "ha",
    "he", "hi", "hm", "ho", "id", "if", "in", "is", "it", "jo", "ka", "la",
    "lo", "ma", "me", "mi", "mm", "mu", "my", "no", "nu", "od", "of", "oh",
    "oi", "om", "on", "op", "or", "ow", "ox", "oy", "pa", "pe", "pi", "po",
    "qi", "re", "sh", "si", "so", "ta", "ti", "to", "uh", "um", "up", "us",
    "ut", "we", "xi", "xu", "ye", "yo",
};

// Why a line of a list is no word, in the order of the checks.
enum Rule {
	KEPT,
	NOT_A_WORD,
	OTHER_CHARACTER,
	POSSESSIVE,
	CONTRACTION,
	SINGLE_LETTER,
	ALL_CAPITALS,
	TWO_WITH_CAPITAL,
	TWO_NOT_LISTED,
	CAPITALS_TOGETHER,
	TOO_LONG,
	RULES
};
const char *const RULE_NAMES[RULES] = {
    nullptr, // KEPT is no rule
    "not a word (empty, blank inside, no initial letter)",
    "other characters (digits, hyphens, signs, other scripts)",
    "possessives ('s)",
    "contractions (I'd, can't)",
    "single letters other than a and I",
    "all capitals (AA, HTML)",
    "two letters with a capital (Sn, Hz, dB)",
    "two letters not on the list of two-letter words (ls, ts)",
    "capitals side by side or no vowel (MySQL, OKed, kHz)",
    "over 29 characters",
};

// What was changed in a kept word; one word may need several.
enum Fold { ACCENTS, APOSTROPHES, INNER_CAPITALS, FOLDS };
const char *const FOLD_NAMES[FOLDS] = {
    "accents (cafe, epee)",
    "apostrophes taken out (Obrien, Xian)",
    "inner capitals lowered (Mccarthy, Iphone)",
};

struct Entry {
	std::string text; // all in lower case
	bool capital;     // written with a capital first letter
};

struct Counts {
	size_t dropped[RULES];
	size_t folded[FOLDS];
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

char lower(char c)
{
	return is_upper(c) ? char(c - 'A' + 'a') : c;
}

bool is_vowel(char c)
{
	return strchr("aeiouy", lower(c)) != nullptr;
}

bool ends_with(const std::string &s, const char *tail)
{
	size_t n = strlen(tail);
	return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The ASCII letters of a Latin letter with a diacritic, U+00C0 to U+017F,
// or none. A '.' in the tables is no letter (× and ÷); '*' one written with
// two letters, listed apart.
const char LATIN_1[] = "AAAAAA*CEEEEIIII"
                       "DNOOOOO.OUUUUY**"
                       "aaaaaa*ceeeeiiii"
                       "dnooooo.ouuuuy*y";
const char LATIN_EXTENDED_A[] = "AaAaAaCcCcCcCcDd"
                                "DdEeEeEeEeEeGgGg"
                                "GgGgHhHhIiIiIiIi"
                                "Ii**JjKkkLlLlLlL"
                                "lLlNnNnNnnNnOoOo"
                                "Oo**RrRrRrSsSsSs"
                                "SsTtTtTtUuUuUuUu"
                                "UuUuWwYyYZzZzZzs";
std::string fold_code(unsigned code)
{
	switch (code) {
	case 0xC6: return "Ae";
	case 0xE6: return "ae";
	case 0xDE: return "Th";
	case 0xFE: return "th";
	case 0xDF: return "ss";
	case 0x132: return "Ij";
	case 0x133: return "ij";
	case 0x152: return "Oe";
	case 0x153: return "oe";
	}
	char c = '.';
	if (code >= 0xC0 && code < 0x100)
		c = LATIN_1[code - 0xC0];
	else if (code >= 0x100 && code < 0x180)
		c = LATIN_EXTENDED_A[code - 0x100];
	return c == '.' ? "" : std::string(1, c);
}

// Replaces the accented letters of UTF-8 `s` by their ASCII letters. False
// when a character other than those is not ASCII, or the UTF-8 is broken.
bool fold_accents(std::string &s, bool &folded)
{
	std::string out;
	folded = false;
	for (size_t i = 0; i < s.size();) {
		unsigned char c = s[i];
		if (c < 0x80) {
			out += char(c);
			i++;
			continue;
		}
		// Only two-byte sequences hold the letters folded.
		unsigned char next = i + 1 < s.size() ? s[i + 1] : 0;
		if (c < 0xC2 || c > 0xDF || (next & 0xC0) != 0x80)
			return false;
		std::string ascii = fold_code((c & 0x1Fu) << 6 | (next & 0x3Fu));
		if (ascii.empty())
			return false;
		out += ascii;
		folded = true;
		i += 2;
	}
	s = out;
	return true;
}

bool two_letter_word(const std::string &w)
{
	for (const char *t : TWO_LETTER_WORDS)
		if (w == t)
			return true;
	return false;
}

// Contractions end in an apostrophe and one of these.
bool is_contraction(const std::string &s)
{
	for (const char *tail : {"'d", "'ll", "'m", "'re", "'ve", "'t"})
		if (ends_with(s, tail))
			return true;
	return false;
}

// The rule that drops the ASCII line `s` for its characters, or KEPT.
Rule rule_for_characters(const std::string &s)
{
	if (s.empty() || !is_letter(s[0]))
		return NOT_A_WORD;
	for (char c : s)
		if (!is_letter(c) && c != '\'')
			return OTHER_CHARACTER;
	if (ends_with(s, "'s") || s.back() == '\'')
		return POSSESSIVE;
	if (is_contraction(s))
		return CONTRACTION;
	return KEPT;
}

// The rule that drops a word of one or two letters, or KEPT.
Rule rule_for_short(const std::string &letters)
{
	if (letters.size() == 1)
		return letters == "a" || letters == "I" ? KEPT : SINGLE_LETTER;
	if (std::none_of(letters.begin(), letters.end(), is_lower))
		return ALL_CAPITALS;
	if (std::any_of(letters.begin(), letters.end(), is_upper))
		return TWO_WITH_CAPITAL;
	return two_letter_word(letters) ? KEPT : TWO_NOT_LISTED;
}

// The rule that drops a longer word, its line `s` and its letters alone,
// or KEPT.
Rule rule_for_long(const std::string &s, const std::string &letters)
{
	if (std::none_of(letters.begin(), letters.end(), is_lower))
		return ALL_CAPITALS;
	if (std::any_of(letters.begin() + 1, letters.end(), is_upper)) {
		// Side by side in the line: O'Brien has no two capitals together.
		for (size_t i = 1; i < s.size(); i++)
			if (is_upper(s[i]) && is_upper(s[i - 1]))
				return CAPITALS_TOGETHER;
		if (std::none_of(letters.begin(), letters.end(), is_vowel))
			return CAPITALS_TOGETHER;
	}
	if (letters.size() > MAX_WORD)
		return TOO_LONG;
	return KEPT;
}

// The rule that drops the ASCII line `s`, or KEPT, with its letters alone in
// `letters`.
Rule rule_for(const std::string &s, std::string &letters)
{
	Rule r = rule_for_characters(s);
	if (r != KEPT)
		return r;
	letters.clear();
	for (char c : s)
		if (c != '\'')
			letters += c;
	return letters.size() <= 2 ? rule_for_short(letters)
	                           : rule_for_long(s, letters);
}

// Turns one line of a list into an entry, or names the rule that drops it;
// counts the folds of a kept one.
Rule parse_word(std::string line, Entry &e, Counts &counts)
{
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	for (unsigned char c : line)
		if (c <= ' ' || c == 0x7F)
			return NOT_A_WORD;
	bool accents;
	if (!fold_accents(line, accents))
		return OTHER_CHARACTER;
	std::string letters;
	Rule r = rule_for(line, letters);
	if (r != KEPT)
		return r;
	bool inner = std::any_of(letters.begin() + 1, letters.end(), is_upper);
	e.capital = is_upper(letters[0]) || inner;
	e.text = letters;
	for (char &c : e.text)
		c = lower(c);
	counts.folded[ACCENTS] += accents;
	counts.folded[APOSTROPHES] += letters.size() != line.size();
	counts.folded[INNER_CAPITALS] += inner;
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
			w[0] = char(w[0] - 'a' + 'A');
		w += '\n';
		if (fwrite(w.data(), 1, w.size(), out) != w.size())
			return false;
	}
	return fflush(out) == 0 && !ferror(out);
}

bool write_file(const std::vector<Entry> &words, const std::string &path)
{
	return writeWholeFile(path,
	                      [&](FILE *out) { return write_words(words, out); });
}

void usage(const char *argv0)
{
	tool_usage(argv0, "[-v] [-o OUTPUT] [-c CLIPPED]... [-p PLURALS]... "
	                  "[-w WORDNET_DIR] SOURCE...");
}

// Whether the plural of w is among texts: -s, or -es after o (intros,
// potatoes). Not -es after a hiss: clipped words hardly end so, and it
// would admit nos, mus and doz (noses, muses, dozes).
template <class Set>
bool plural_in(const Set &texts, const std::string &w)
{
	return texts.count(w + "s") || (ends_with(w, "o") && texts.count(w + "es"));
}

bool has_vowel(const std::string &w)
{
	return w.find_first_of("aeiou") != std::string::npos;
}

// The lemmas of WordNet's index files that are letters alone.
bool read_lemmas(const std::string &dir, std::set<std::string> &lemmas)
{
	int read = 0;
	for (const char *pos : {"noun", "verb", "adj", "adv"}) {
		std::ifstream in(dir + "/index." + pos);
		std::string line;
		read += bool(in);
		while (std::getline(in, line)) {
			std::string w = line.substr(0, line.find(' '));
			if (!w.empty() && std::all_of(w.begin(), w.end(), is_lower))
				lemmas.insert(w);
		}
	}
	if (!read)
		fprintf(stderr, "mkdict: no WordNet index files in %s\n", dir.c_str());
	return read != 0;
}

// Of the plurals lists only what could be a plural: a word ending in s.
std::unordered_set<std::string>
read_plurals(const std::vector<std::string> &plurals)
{
	std::unordered_set<std::string> more;
	for (const std::string &list : plurals) {
		std::ifstream in(list, std::ios::binary);
		std::string line;
		while (std::getline(in, line)) {
			line = line.substr(0, line.find('\r'));
			if (ends_with(line, "s"))
				more.insert(line);
		}
	}
	return more;
}

// Whether a line of an abbreviation list is a clipped word (made into e):
// lower-case letters with a vowel, whose plural is among texts or more or
// which WordNet lists. Capitals, dots, digits or no vowel: an abbreviation.
bool is_clipped_word(const std::string &line,
                     const std::set<std::string> &texts,
                     const std::unordered_set<std::string> &more,
                     const std::set<std::string> &lemmas, Entry &e)
{
	Counts unused = {};
	bool typed =
	    plural_in(texts, line) || plural_in(more, line) || lemmas.count(line);
	return !line.empty() && std::all_of(line.begin(), line.end(), is_lower) &&
	       has_vowel(line) && typed && parse_word(line, e, unused) == KEPT;
}

// Adds the clipped words of the abbreviation lists to words (sorted, one of
// each text); returns how many, and counts the entries passed over.
size_t add_clipped(const std::vector<std::string> &lists,
                   const std::set<std::string> &lemmas,
                   const std::vector<std::string> &plurals,
                   std::vector<Entry> &words, size_t &passed)
{
	std::set<std::string> texts;
	for (const Entry &e : words)
		texts.insert(e.text);
	std::unordered_set<std::string> more = read_plurals(plurals);
	std::set<std::string> added;
	for (const std::string &list : lists) {
		std::ifstream in(list, std::ios::binary);
		std::string line;
		while (std::getline(in, line)) {
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			if (texts.count(line))
				continue; // a word of the lists already
			Entry e;
			if (!is_clipped_word(line, texts, more, lemmas, e))
				passed++;
			else if (added.insert(line).second)
				words.push_back(e);
		}
		if (in.bad() || (!in.eof() && !in)) {
			fprintf(stderr, "mkdict: read error on %s\n", list.c_str());
			exit(1);
		}
	}
	std::sort(words.begin(), words.end(), entry_before);
	return added.size();
}

// Adds the words of one list to `words` and counts the lines per rule.
bool read_list(const char *source, std::vector<Entry> &words, Counts &counts)
{
	std::ifstream in(source, std::ios::binary);
	if (!in) {
		fprintf(stderr, "mkdict: cannot read %s\n", source);
		return false;
	}
	std::string line;
	Entry e;
	while (std::getline(in, line)) {
		Rule r = parse_word(line, e, counts);
		counts.dropped[r]++;
		if (r == KEPT)
			words.push_back(e);
	}
	if (in.bad()) {
		fprintf(stderr, "mkdict: read error on %s\n", source);
		return false;
	}
	return true;
}

// The command line's options.
struct Options {
	bool verbose = false;             // -v: the counts on standard error
	std::string output = "-";         // -o: the word file, "-" standard output
	std::vector<std::string> clipped; // -c: the abbreviation lists
	std::vector<std::string> plurals; // -p: the plurals lists
	std::set<std::string> lemmas;     // -w: WordNet's lemmas
};

// Parses the options into o; returns where the SOURCEs start, or -1 when
// WordNet's index files cannot be read.
int parse_options(int argc, char **argv, Options &o)
{
	int i = 1;
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (!strcmp(argv[i], "-v"))
			o.verbose = true;
		else if (!strcmp(argv[i], "-o") && i + 1 < argc)
			o.output = argv[++i];
		else if (!strcmp(argv[i], "-c") && i + 1 < argc)
			o.clipped.push_back(argv[++i]);
		else if (!strcmp(argv[i], "-p") && i + 1 < argc)
			o.plurals.push_back(argv[++i]);
		else if (!strcmp(argv[i], "-w") && i + 1 < argc) {
			if (!read_lemmas(argv[++i], o.lemmas))
				return -1;
		} else
			usage(argv[0]);
	}
	if (i == argc)
		usage(argv[0]);
	return i;
}

// Whether the abbreviation and plurals lists can be read; says which
// cannot.
bool lists_readable(const Options &o)
{
	std::vector<std::string> named = o.clipped;
	named.insert(named.end(), o.plurals.begin(), o.plurals.end());
	for (const std::string &list : named) {
		std::ifstream probe(list, std::ios::binary);
		if (!probe) {
			fprintf(stderr, "mkdict: cannot read %s\n", list.c_str());
			return false;
		}
	}
	return true;
}

// -v's counts: the words written, found in the SOURCEs, and clipped and
// passed over in the abbreviation lists, and the lines per rule and fold.
void report(const Counts &counts, size_t written, size_t found, size_t clips,
            size_t passed)
{
	fprintf(stderr, "mkdict: %zu words written\n", written);
	for (int r = NOT_A_WORD; r < RULES; r++)
		fprintf(stderr, "%9zu dropped: %s\n", counts.dropped[r], RULE_NAMES[r]);
	for (int f = 0; f < FOLDS; f++)
		fprintf(stderr, "%9zu folded: %s\n", counts.folded[f], FOLD_NAMES[f]);
	fprintf(stderr,
	        "%9zu repeats (the same word again, folded or with a "
	        "capital)\n",
	        found + clips - written);
	fprintf(stderr,
	        "%9zu kept: clipped words of the abbreviation lists "
	        "(app, intro)\n",
	        clips);
	fprintf(stderr, "%9zu passed over: other abbreviations (abbr, mph, Dr)\n",
	        passed);
}

} // namespace

int main(int argc, char **argv)
{
	Options o;
	int i = parse_options(argc, argv, o);
	if (i < 0)
		return 1;
	std::vector<Entry> words;
	Counts counts = {};
	for (; i < argc; i++)
		if (!read_list(argv[i], words, counts))
			return 1;
	if (!lists_readable(o))
		return 1;

	std::sort(words.begin(), words.end(), entry_before);
	size_t found = words.size();
	words.erase(std::unique(words.begin(), words.end(), same_text),
	            words.end());
	size_t passed = 0;
	size_t clips = add_clipped(o.clipped, o.lemmas, o.plurals, words, passed);

	bool ok = o.output == "-" ? write_words(words, stdout)
	                          : write_file(words, o.output);
	if (!ok) {
		fprintf(stderr, "mkdict: cannot write %s\n",
		        o.output == "-" ? "standard output" : o.output.c_str());
		return 1;
	}
	if (o.verbose)
		report(counts, words.size(), found, clips, passed);
	return 0;
}
