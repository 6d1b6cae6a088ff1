// The plain model of wordmill: loading, the mask check and matcher, the
// letter-bag test and the three searches, one obvious step at a time.
#include "reference.h"

#include "Text.h"

#include <climits>
#include <cstdio>
#include <cstring>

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

bool parse(std::string line, Word &w)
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

std::string printed(const Word &w)
{
	std::string t = w.text;
	if (w.capital)
		t[0] = upper(t[0]);
	return w.score > 0 ? "<" + t + ">" : t;
}

int lookUp(const Lists &head, std::string mask, std::string &out)
{
	int invalid = checkMask(mask, out);
	if (mask.empty())
		mask = "*";
	if (invalid)
		return 1;
	for (int i = 0; i < 26; i++) {
		if (mask[0] >= 'a' && mask[0] <= 'z' && mask[0] != 'a' + i)
			continue;
		for (const Word &w : head[i])
			if (match(w.text, mask))
				out += printed(w) + "\n";
	}
	return 0;
}

int sequence(const Lists &head, std::string seq, std::string mask,
             std::string &out)
{
	if (seq.empty())
		return 0;
	for (char &c : seq) {
		c = lower(c);
		if (!strchr(vchars, c)) {
			out += "Invalid character (" + std::string(1, c) + ")\n";
			return 1;
		}
	}
	if (checkMask(mask, out))
		return 1;
	if (mask.empty())
		mask = "*";
	std::string rest;
	for (int i = 0; i < 26; i++) {
		if (seq.find((char)('a' + i)) == std::string::npos)
			continue;
		for (const Word &w : head[i])
			if (inWord(seq, w.text, rest) && match(w.text, mask))
				out += printed(w) + "\n";
	}
	return 0;
}

struct Level {
	std::array<long, 26> lists; // first candidate allowed; -1 none
	std::string letters;
	std::string prefix;
	long long total;
	int depth;
	int maxWords;
};

void mix(const Lists &cand, const Level &st, std::string &out)
{
	if (st.depth == st.maxWords)
		return;
	std::array<long, 26> own = st.lists;
	for (int i = 0; i < 26; i++) {
		if (st.letters.find((char)('a' + i)) != std::string::npos &&
		    st.lists[i] >= 0) {
			for (size_t k = (size_t)st.lists[i]; k < cand[i].size(); k++) {
				const Word &r = cand[i][k];
				std::string rest;
				if (!inWord(st.letters, r.text, rest))
					continue;
				std::string line = st.prefix + printed(r) + " ";
				if (rest.empty()) {
					char total[32];
					snprintf(total, sizeof total, "%-4lld ",
					         st.total + r.score);
					out += total + line + "\n";
				} else {
					own[i] = (long)k;
					mix(cand,
					    Level{own, rest, line, st.total + r.score, st.depth + 1,
					          st.maxWords},
					    out);
				}
			}
		}
		own[i] = -1;
	}
}

void anagrams(const Lists &head, std::string letters, const std::string &count,
              std::string &out)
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
		if (letters.find((char)('a' + i)) == std::string::npos)
			continue;
		for (const Word &w : head[i])
			if (inWord(letters, w.text, rest))
				addEntry(cand[i], w);
	}
	Level top{{}, letters, "", 0, 0, maxWords};
	top.lists.fill(0);
	mix(cand, top, out);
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
	Lists head;
	Word w;
	if (mainFile)
		for (const std::string &line : lines(*mainFile))
			if (parse(line, w))
				head[w.text[0] - 'a'].push_back(w);
	if (suppFile)
		for (const std::string &line : lines(*suppFile))
			if (parse(line, w))
				addEntry(head[w.text[0] - 'a'], w);
	return head;
}

int checkMask(std::string &mask, std::string &out)
{
	static const char vmask[] = "abcdefghijklmnopqrstuvwxyz+*";
	for (size_t i = 0; i < mask.size(); i++) {
		mask[i] = lower(mask[i]);
		if (mask[i] == '\0' || !strchr(vmask, mask[i])) {
			out +=
			    "Invalid character (" + std::string(1, mask[i]) + ") in mask\n";
			return 1;
		}
		if (mask[i] == '*' && i + 1 < mask.size() && mask[i + 1] == '+') {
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
		size_t at = work.find(c);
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
        const std::vector<std::string> &args, std::string &out)
{
	if (args.size() < 2)
		return 1;
	if (args[1].size() >= 120 || (args.size() > 2 && args[2].size() >= 120))
		return 1;
	char option = args[0].empty() ? '\0' : args[0][1];
	if (option != 'l' && option != 'a' && option != 's')
		return 1;
	if (!mainFile && !suppFile)
		return 1;
	Lists head = load(mainFile, suppFile);
	std::string second = args.size() > 2 ? args[2] : "";
	if (option == 'l')
		return lookUp(head, args[1], out);
	if (option == 's')
		return sequence(head, args[1], second, out);
	anagrams(head, args[1], second, out);
	return 0;
}

std::string output(const std::vector<std::string> &mainLines,
                   const std::vector<std::string> &suppLines,
                   const std::vector<std::string> &args, int *status)
{
	std::string mainFile = joined(mainLines), suppFile = joined(suppLines), out;
	int s = run(&mainFile, &suppFile, args, out);
	if (status)
		*status = s;
	return out;
}

} // namespace ref
