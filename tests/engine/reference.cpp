// The plain model of wordmill: the options, loading, the mask check and
// matcher, the letter-bag test and the three searches, one obvious step at a
// time.
#include "reference.h"

#include "Text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

namespace ref {

namespace {

const char vchars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

char lower(char c)
{
	return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}
char upper(char c)
{
	return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}
bool isLetter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The lines of a file: split at each newline, the last one kept even
// without its newline, each without a carriage return just before its end,
// then cut at its first NUL byte and to LINE_KEEP bytes.
std::vector<std::string> lines(const std::string &file)
{
	std::vector<std::string> out;
	size_t start = 0;
	while (start < file.size()) {
		size_t nl = file.find('\n', start);
		size_t end = nl == std::string::npos ? file.size() : nl;
		std::string line = file.substr(start, end - start);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		line = line.substr(0, line.find('\0'));
		out.push_back(line.substr(0, LINE_KEEP));
		start = end + 1;
	}
	return out;
}

// What the options change.
struct Options {
	size_t minLen = 0;            // -m
	bool noNames = false;         // -n
	bool bestFirst = false;       // -L
	bool points = false;          // -P
	bool hide = false;            // -H
	std::string must;             // -w, lowered
	std::set<std::string> hidden; // -H: the HIDE file's words, lowered
	std::set<std::string> kept;   // -H: those HIDE keeps ("+word")
};

std::string lowered(std::string s)
{
	for (char &c : s)
		c = lower(c);
	return s;
}

bool isVowel(char c)
{
	return std::string("aeiou").find(c) != std::string::npos;
}

bool endsWith(const std::string &w, const std::string &end)
{
	return w.size() >= end.size() &&
	       w.compare(w.size() - end.size(), end.size(), end) == 0;
}

// The forms -H hides with a word of HIDE: the word, its -'s, its plural
// (-es after s, x, z, ch, sh; y after a consonant to -ies; else -s), and
// -ed, -ing, -er, -ers (after e: -d, -ing for the e, -r, -rs; after a y
// that follows a consonant: -ied, -ying, -ier, -iers; else as they are,
// and with the last consonant doubled after consonant, vowel, consonant
// other than w, x, y). Words of 35 characters or more have none.
std::set<std::string> formsOf(const std::string &w)
{
	std::set<std::string> f;
	if (w.empty() || w.size() >= 35)
		return f;
	char last = w.back();
	bool consonantY = last == 'y' && w.size() > 1 && !isVowel(w[w.size() - 2]);
	std::string stem = w.substr(0, w.size() - 1);
	f = {w, w + "'s"};
	if (endsWith(w, "s") || endsWith(w, "x") || endsWith(w, "z") ||
	    endsWith(w, "ch") || endsWith(w, "sh"))
		f.insert(w + "es");
	else if (consonantY)
		f.insert(stem + "ies");
	else
		f.insert(w + "s");
	if (last == 'e') {
		for (const char *e : {"d", "r", "rs"})
			f.insert(w + e);
		f.insert(stem + "ing");
	} else if (consonantY) {
		for (const char *e : {"ied", "ier", "iers"})
			f.insert(stem + e);
		f.insert(w + "ing");
	} else {
		bool cvc = w.size() > 2 && !isVowel(last) && !strchr("wxy", last) &&
		           isVowel(w[w.size() - 2]) && !isVowel(w[w.size() - 3]);
		for (const char *e : {"ed", "ing", "er", "ers"}) {
			f.insert(w + e);
			if (cvc)
				f.insert(w + last + e);
		}
	}
	return f;
}

bool parse(std::string line, Word &w, const Options &o)
{
	if (line.empty() || !isLetter(line[0]))
		return false;
	w.capital = line[0] >= 'A' && line[0] <= 'Z';
	line[0] = lower(line[0]);
	w.score = 0;
	size_t blank = line.find(' ');
	if (blank != std::string::npos) {
		w.score = readInt(line.c_str() + blank + 1);
		line.resize(blank);
	}
	if (line.size() >= 30)
		return false;
	// -m and -n: the entry is read as if the file did not hold it
	if (line.size() < o.minLen || (w.capital && o.noNames))
		return false;
	// -H: the same, for a form of a word of HIDE in any case, unless a
	// form of a word HIDE keeps
	if (o.hide && o.hidden.count(lowered(line)) && !o.kept.count(lowered(line)))
		return false;
	w.text = line;
	return true;
}

// Sorted insert that stops at the first greater text; an equal text met
// before that point keeps its place and the new word is dropped.
void addEntry(std::vector<Word> &list, const Word &w)
{
	size_t k = 0;
	for (; k < list.size(); k++) {
		int order = strcmp(list[k].text.c_str(), w.text.c_str());
		if (order == 0)
			return;
		if (order > 0)
			break;
	}
	list.insert(list.begin() + (long)k, w);
}

// The first-letter lists of the two word files as the options read them.
Lists loadWith(const std::string *mainFile, const std::string *suppFile,
               const Options &o)
{
	Lists head;
	Word w;
	if (mainFile)
		for (const std::string &line : lines(*mainFile))
			if (parse(line, w, o))
				head[w.text[0] - 'a'].push_back(w);
	if (suppFile)
		for (const std::string &line : lines(*suppFile))
			if (parse(line, w, o))
				addEntry(head[w.text[0] - 'a'], w);
	return head;
}

std::string printed(const Word &w)
{
	std::string t = w.text;
	if (w.capital)
		t[0] = upper(t[0]);
	return w.score > 0 ? "<" + t + ">" : t;
}

// Scrabble's tile values, a to z.
const int TILE_VALUE[26] = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                            1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};

// A word's tile points. With letters (-s), each letter is taken from them
// as inWord takes it, and one a blank stands for scores nothing.
int points(const std::string &word, const std::string *letters)
{
	std::string work = letters ? *letters : "";
	int sum = 0;
	for (char c : word) {
		if (c < 'a' || c > 'z')
			continue;
		size_t at = work.find(c);
		if (letters && at == std::string::npos)
			continue; // a blank's
		if (letters)
			work[at] = ' ';
		sum += TILE_VALUE[c - 'a'];
	}
	return sum;
}

// The words found, in the order found, or for -L longest first, or for -P
// (after -L) most points first, each led by its points.
void putWords(std::vector<Word> found, const Options &o, std::string &out,
              const std::string *letters = nullptr)
{
	if (o.bestFirst)
		std::stable_sort(found.begin(), found.end(),
		                 [](const Word &a, const Word &b) {
			                 return a.text.size() > b.text.size();
		                 });
	auto pointsOf = [&](const Word &w) { return points(w.text, letters); };
	if (o.points)
		std::stable_sort(found.begin(), found.end(),
		                 [&](const Word &a, const Word &b) {
			                 return pointsOf(a) > pointsOf(b);
		                 });
	for (const Word &w : found) {
		char lead[16];
		snprintf(lead, sizeof lead, "%-4d ", pointsOf(w));
		out += (o.points ? lead : "") + printed(w) + "\n";
	}
}

int lookUp(const Lists &head, std::string mask, const Options &o,
           std::string &out)
{
	int invalid = checkMask(mask, out);
	if (mask.empty())
		mask = "*";
	if (invalid)
		return 1;
	std::vector<Word> found;
	for (int i = 0; i < 26; i++) {
		if (mask[0] >= 'a' && mask[0] <= 'z' && mask[0] != 'a' + i)
			continue;
		for (const Word &w : head[i])
			if (match(w.text, mask))
				found.push_back(w);
	}
	putWords(found, o, out);
	return 0;
}

bool hasLetterOrBlank(const std::string &letters, int i)
{
	return letters.find((char)('a' + i)) != std::string::npos ||
	       letters.find('?') != std::string::npos;
}

int sequence(const Lists &head, std::string seq, std::string mask,
             const Options &o, std::string &out)
{
	if (seq.empty())
		return 0;
	for (char &c : seq) {
		c = lower(c);
		if (c != '?' && !strchr(vchars, c)) {
			out += "Invalid character (" + std::string(1, c) + ")\n";
			return 1;
		}
	}
	if (checkMask(mask, out))
		return 1;
	if (mask.empty())
		mask = "*";
	std::string rest;
	std::vector<Word> found;
	for (int i = 0; i < 26; i++) {
		if (!hasLetterOrBlank(seq, i))
			continue;
		for (const Word &w : head[i])
			if (inWord(seq, w.text, rest) && match(w.text, mask))
				found.push_back(w);
	}
	putWords(found, o, out, &seq);
	return 0;
}

// An anagram: its words in the order chosen, and the sum of their scores.
struct Line {
	std::vector<Word> words;
	long long total;
};

struct Level {
	std::array<long, 26> lists; // first candidate allowed; -1 none
	std::string letters;
	Line line;
	int depth;
	int maxWords;
};

void mix(const Lists &cand, const Level &st, std::vector<Line> &lines)
{
	if (st.depth == st.maxWords)
		return;
	std::array<long, 26> own = st.lists;
	for (int i = 0; i < 26; i++) {
		if (hasLetterOrBlank(st.letters, i) && st.lists[i] >= 0) {
			for (size_t k = (size_t)st.lists[i]; k < cand[i].size(); k++) {
				const Word &r = cand[i][k];
				std::string rest;
				if (!inWord(st.letters, r.text, rest))
					continue;
				Line line = st.line;
				line.words.push_back(r);
				line.total += r.score;
				if (rest.empty()) {
					lines.push_back(line);
				} else {
					own[i] = (long)k;
					mix(cand, Level{own, rest, line, st.depth + 1, st.maxWords},
					    lines);
				}
			}
		}
		own[i] = -1;
	}
}

void anagrams(const Lists &head, std::string letters, const std::string &count,
              const Options &o, std::string &out)
{
	if (letters.empty())
		return;
	int maxWords = readInt(count.c_str());
	if (maxWords == 0)
		maxWords = (int)letters.size();
	for (char &c : letters)
		c = lower(c);
	Lists cand;
	std::string rest;
	for (int i = 0; i < 26; i++) {
		if (!hasLetterOrBlank(letters, i))
			continue;
		for (const Word &w : head[i])
			if (inWord(letters, w.text, rest))
				addEntry(cand[i], w);
	}
	Level top{{}, letters, Line{{}, 0}, 0, maxWords};
	top.lists.fill(0);
	std::vector<Line> lines;
	mix(cand, top, lines);

	// -w: the lines that hold the word, which moves to their front
	if (!o.must.empty()) {
		std::vector<Line> holding;
		for (Line l : lines) {
			for (size_t k = 0; k < l.words.size(); k++) {
				if (l.words[k].text == o.must) {
					Word w = l.words[k];
					l.words.erase(l.words.begin() + (long)k);
					l.words.insert(l.words.begin(), w);
					holding.push_back(l);
					break;
				}
			}
		}
		lines = holding;
	}
	// -L: fewest words first
	if (o.bestFirst)
		std::stable_sort(lines.begin(), lines.end(),
		                 [](const Line &a, const Line &b) {
			                 return a.words.size() < b.words.size();
		                 });
	// -P: every line uses up the tiles, so scores the letters' points
	for (const Line &l : lines) {
		char total[32];
		snprintf(total, sizeof total, "%-4lld ",
		         o.points ? (long long)points(letters, nullptr) : l.total);
		out += total;
		for (const Word &w : l.words)
			out += printed(w) + " ";
		out += "\n";
	}
}

// Reads the options in front of the search option; false when one is
// wrong. at is left at the search option.
bool readOptions(const std::vector<std::string> &args, size_t &at, Options &o)
{
	for (at = 0; at < args.size(); at++) {
		const std::string &a = args[at];
		if (a.size() != 2 || a[0] != '-' || !strchr("mnLPwdH", a[1]))
			return true;
		if (a[1] == 'H') {
			o.hide = true;
		} else if (a[1] == 'n') {
			o.noNames = true;
		} else if (a[1] == 'L') {
			o.bestFirst = true;
		} else if (a[1] == 'P') {
			o.points = true;
		} else {
			if (++at == args.size())
				return false;
			const std::string &v = args[at];
			if (a[1] == 'm') {
				if (v.empty() ||
				    v.find_first_not_of("0123456789") != std::string::npos ||
				    v.find_first_not_of('0') == std::string::npos)
					return false;
				o.minLen = v.size() > 3 ? 1000 : std::stoul(v);
			} else if (a[1] == 'w') {
				if (v.empty() || v.size() >= 120)
					return false;
				o.must.clear();
				for (char c : v) {
					if (!isLetter(c))
						return false;
					o.must += lower(c);
				}
			}
			// -d: the caller hands its file over as the main one
		}
	}
	return true;
}

} // namespace

int readInt(const char *s)
{
	while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
		s++;
	bool negative = false;
	if (*s == '+' || *s == '-')
		negative = *s++ == '-';
	long long v = 0;
	for (; *s >= '0' && *s <= '9'; s++) {
		v = v * 10 + (*s - '0');
		if (v > (long long)INT_MAX + 1)
			v = (long long)INT_MAX + 1;
	}
	if (negative)
		return (int)-v;
	return v > INT_MAX ? INT_MAX : (int)v;
}

Lists load(const std::string *mainFile, const std::string *suppFile)
{
	return loadWith(mainFile, suppFile, Options());
}

int checkMask(std::string &mask, std::string &out)
{
	static const char vmask[] = "abcdefghijklmnopqrstuvwxyz+*";
	for (size_t i = 0; i < mask.size(); i++) {
		mask[i] = lower(mask[i]);
		if (mask[i] == '?')
			mask[i] = '+'; // the same
		if (mask[i] == '\0' || !strchr(vmask, mask[i])) {
			out +=
			    "Invalid character (" + std::string(1, mask[i]) + ") in mask\n";
			return 1;
		}
		if (mask[i] == '*' && i + 1 < mask.size() &&
		    (mask[i + 1] == '+' || mask[i + 1] == '?')) {
			mask[i] = '+';
			mask[i + 1] = '*';
		}
	}
	return 0;
}

// "+" is one character and "*" any run: fit[m][w] tells whether the mask
// from m on fits the word from w on, filled from the ends backwards.
int match(const std::string &word, const std::string &mask)
{
	size_t nm = mask.size(), nw = word.size();
	std::vector<std::vector<char>> fit(nm + 1, std::vector<char>(nw + 1, 0));
	fit[nm][nw] = 1;
	for (size_t m = nm; m-- > 0;) {
		for (size_t w = nw + 1; w-- > 0;) {
			if (mask[m] == '*')
				fit[m][w] = fit[m + 1][w] || (w < nw && fit[m][w + 1]);
			else
				fit[m][w] = w < nw && (mask[m] == '+' || mask[m] == word[w]) &&
				            fit[m + 1][w + 1];
		}
	}
	return fit[0][0];
}

int inWord(const std::string &letters, const std::string &word,
           std::string &rest)
{
	if (word.size() > letters.size())
		return 0;
	std::string work = letters;
	for (char c : word) {
		// a "?" in letters is a blank, never the character itself
		size_t at = c == '?' ? std::string::npos : work.find(c);
		if (at == std::string::npos && c >= 'a' && c <= 'z')
			at = work.find('?'); // a blank stands for it
		if (at == std::string::npos)
			return 0;
		work[at] = ' ';
	}
	rest.clear();
	for (char c : work)
		if (c != ' ')
			rest += c;
	return 1;
}

int run(const std::string *mainFile, const std::string *suppFile,
        const std::vector<std::string> &args, std::string &out,
        const std::string *hideFile)
{
	Options o;
	size_t at;
	if (!readOptions(args, at, o))
		return 1;
	// HIDE: a word a line, up to a blank, with its forms; "+word" keeps
	if (hideFile)
		for (const std::string &line : lines(*hideFile)) {
			std::string w = lowered(line.substr(0, line.find(' ')));
			bool keep = !w.empty() && w[0] == '+';
			for (const std::string &f : formsOf(keep ? w.substr(1) : w))
				(keep ? o.kept : o.hidden).insert(f);
		}
	std::vector<std::string> search(args.begin() + (long)at, args.end());
	if (search.size() < 2)
		return 1;
	// an option after the search option is refused, wherever it stands
	for (size_t k = 1; k < search.size(); k++)
		if (search[k].size() == 2 && search[k][0] == '-' && search[k][1] &&
		    strchr("mnLPwdH", search[k][1]))
			return 1;
	if (search[1].size() >= 120 ||
	    (search.size() > 2 && search[2].size() >= 120))
		return 1;
	char option = search[0].empty() ? '\0' : search[0][1];
	if (option != 'l' && option != 'a' && option != 's')
		return 1;
	if (!o.must.empty() && option != 'a')
		return 1;
	if (!mainFile && !suppFile)
		return 1;
	Lists head = loadWith(mainFile, suppFile, o);
	std::string second = search.size() > 2 ? search[2] : "";
	if (option == 'l')
		return lookUp(head, search[1], o, out);
	if (option == 's')
		return sequence(head, search[1], second, o, out);
	anagrams(head, search[1], second, o, out);
	return 0;
}

std::string output(const std::vector<std::string> &mainLines,
                   const std::vector<std::string> &suppLines,
                   const std::vector<std::string> &args, int *status,
                   const std::vector<std::string> &hideLines)
{
	std::string mainFile = joined(mainLines), suppFile = joined(suppLines), out;
	std::string hideFile = joined(hideLines);
	int s = run(&mainFile, &suppFile, args, out, &hideFile);
	if (status)
		*status = s;
	return out;
}

} // namespace ref
