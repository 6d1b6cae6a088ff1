// mkdefs: makes the engine's definitions file from WordNet, for the words
// of the word files.
//
//   usage: mkdefs [-v] -w WORDNET_DIR [-x HIDE_LIST]... -o OUTPUT WORD_FILE...
//
// WORDNET_DIR holds WordNet 3.0's database as Debian's wordnet-base lays it
// out (/usr/share/wordnet): index.{noun,verb,adj,adv}, data.* and *.exc.
// Each WORD_FILE is a word file of the engine ("word[ score]" lines). A
// HIDE_LIST, made by tools/mkhide, holds words -H hides, a word a line,
// and "+word" for the words it must not hide.
//
// The engine reads the file without loading it: `wordmill -D WORD` finds a
// word by binary search and applies WordNet's morphology itself (the
// exceptions stored here, then the suffix rules of morph_rules, each base
// kept only where it has senses of the rule's part of speech), so the file
// holds the lemmas alone, not every inflected form:
//
//   - the lemmas the words reach: the word itself, the bases of WordNet's
//     exception lists and those of the suffix rules (geese -> goose,
//     dreams -> dream), each with the first SENSES_PER_POS senses of each
//     part of speech, SENSES_MOST in all, as gloss numbers;
//   - the words of the lists that an exception list maps, with their bases;
//   - each gloss once: up to its first ";" (the examples follow) and cut at
//     a blank to at most GLOSS_MOST characters, its most common words
//     written as a byte each;
//   - the words `wordmill -H` leaves out: those of the lists that reach
//     only lemmas every sense of which (of every part of speech) is marked
//     with one of the usage domains "ethnic slur", "obscenity", "vulgarism"
//     or "disparagement", and those of the hide lists, but for the words
//     the lists keep. A sense in one of those domains has its part of
//     speech in capitals, and -H -D leaves it out.
//
// The layout (engine/defs_format.h), numbers as 32-bit little-endian:
//
//   0   "WMDEFS1\n"
//   8   words at, words length: sorted lines "word<TAB>bases<TAB>senses\n",
//       bases from the exception lists blank-separated; senses as a part of
//       speech (n, v, a, r; N, V, A, R in a hiding domain) each, followed by its gloss number where the
//       gloss was met on an earlier line; the glosses met first on this
//       line are numbered on from the number that then leads the senses,
//       with a blank: "1415 nnv7" is glosses 1415 and 1416 (nouns) and 7
//   16  index at, gloss count: count + 1 offsets into the glosses
//   24  glosses at, glosses length: the texts, one after the other, each
//       byte 128 + i standing for the code word i and a blank
//   32  hidden at, hidden length: sorted lines "word\n"
//   40  codes at, codes length: the code words, "word\n" each, at most 128
//   48  the parts, in that order
//
// OUTPUT is written beside itself and renamed into place.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "defs_format.h"

namespace {

const size_t SENSES_PER_POS = 2; // senses kept of each part of speech
const size_t SENSES_MOST = 3;    // and of a lemma in all
const size_t GLOSS_MOST = 70;    // characters of a gloss

// The parts of speech in the order printed, with their files' names.
const int POS_COUNT = 4;
const char POS_LETTER[POS_COUNT] = {'n', 'v', 'a', 'r'};
const char *const POS_NAME[POS_COUNT] = {"noun", "verb", "adj", "adv"};

// WordNet's detachment rules (its morphy), by part of speech: an ending and
// what replaces it. The engine holds the same table.
struct Rule {
	int pos;
	const char *ending, *base;
};
const Rule RULES[] = {
    {0, "s", ""},      {0, "ses", "s"},   {0, "xes", "x"},   {0, "zes", "z"},
    {0, "ches", "ch"}, {0, "shes", "sh"}, {0, "men", "man"}, {0, "ies", "y"},
    {1, "s", ""},      {1, "ies", "y"},   {1, "es", "e"},    {1, "es", ""},
    {1, "ed", "e"},    {1, "ed", ""},     {1, "ing", "e"},   {1, "ing", ""},
    {2, "er", ""},     {2, "est", ""},    {2, "er", "e"},    {2, "est", "e"},
};

// The usage domains whose senses -H hides, as index.noun names them.
const char *const HIDING_DOMAINS[] = {"ethnic_slur", "obscenity", "vulgarism",
                                      "disparagement"};

struct WordNet {
	// lemma -> synset offsets of each part of speech, in sense order
	std::map<std::string, std::vector<long>> senses[POS_COUNT];
	// inflected form -> bases, by part of speech
	std::map<std::string, std::vector<std::string>> exceptions[POS_COUNT];
	std::string data[POS_COUNT]; // the data files, whole
	std::set<long> domains;      // noun synsets of the hiding domains
};

bool read_file(const std::string &path, std::string &out)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	std::ostringstream s;
	s << in.rdbuf();
	out = s.str();
	return !in.bad();
}

// index.POS: "lemma pos synset_cnt p_cnt [ptr...] sense_cnt tagsense_cnt
// offset..."; lines of the licence begin with a blank.
bool read_index(const std::string &path,
                std::map<std::string, std::vector<long>> &senses)
{
	std::ifstream in(path);
	if (!in)
		return false;
	std::string line;
	while (std::getline(in, line)) {
		if (line.empty() || line[0] == ' ')
			continue;
		std::istringstream f(line);
		std::string lemma, pos, ptr;
		size_t synsets = 0, pointers = 0, tagged;
		f >> lemma >> pos >> synsets >> pointers;
		for (size_t i = 0; i < pointers; i++)
			f >> ptr;
		f >> synsets >> tagged;
		std::vector<long> &offsets = senses[lemma];
		long offset;
		while (f >> offset)
			offsets.push_back(offset);
	}
	return true;
}

bool read_exceptions(const std::string &path,
                     std::map<std::string, std::vector<std::string>> &exc)
{
	std::ifstream in(path);
	if (!in)
		return false;
	std::string line;
	while (std::getline(in, line)) {
		std::istringstream f(line);
		std::string form, base;
		f >> form;
		while (f >> base)
			exc[form].push_back(base);
	}
	return true;
}

bool read_wordnet(const std::string &dir, WordNet &wn)
{
	for (int p = 0; p < POS_COUNT; p++) {
		std::string name = POS_NAME[p];
		if (!read_index(dir + "/index." + name, wn.senses[p]) ||
		    !read_exceptions(dir + "/" + name + ".exc", wn.exceptions[p]) ||
		    !read_file(dir + "/data." + name, wn.data[p])) {
			fprintf(stderr, "mkdefs: cannot read WordNet's %s files in %s\n",
			        name.c_str(), dir.c_str());
			return false;
		}
	}
	for (const char *domain : HIDING_DOMAINS) {
		auto it = wn.senses[0].find(domain);
		if (it != wn.senses[0].end())
			wn.domains.insert(it->second.begin(), it->second.end());
	}
	return true;
}

// The data line of a synset: "offset lex_filenum ss_type w_cnt word lex_id
// ... p_cnt [symbol offset pos source/target]... | gloss".
struct Synset {
	std::vector<std::string> words; // lower case, adjective markers off
	std::string gloss;
	// (source word, 0 for all) of each usage-domain pointer to a domain -H
	// hides
	std::vector<int> hiding;
};

Synset read_synset(const WordNet &wn, int pos, long offset)
{
	Synset s;
	const std::string &data = wn.data[pos];
	if (offset < 0 || (size_t)offset >= data.size())
		return s;
	size_t end = data.find('\n', (size_t)offset);
	std::string line = data.substr((size_t)offset, end - (size_t)offset);
	size_t bar = line.find(" | ");
	if (bar != std::string::npos)
		s.gloss = line.substr(bar + 3);
	std::istringstream f(line.substr(0, bar));
	std::string field, type;
	unsigned words = 0;
	f >> field >> field >> type >> std::hex >> words >> std::dec;
	for (unsigned i = 0; i < words; i++) {
		std::string w, lex;
		f >> w >> lex;
		w = w.substr(0, w.find('('));
		for (char &c : w)
			c = (char)tolower((unsigned char)c);
		s.words.push_back(w);
	}
	int pointers = 0;
	f >> pointers;
	for (int i = 0; i < pointers; i++) {
		std::string symbol, target_pos, st;
		long target;
		f >> symbol >> target >> target_pos >> st;
		if (symbol == ";u" && target_pos == "n" && wn.domains.count(target))
			s.hiding.push_back((int)strtol(st.substr(0, 2).c_str(), NULL, 16));
	}
	return s;
}

// The gloss as the engine prints it: the definition without its examples,
// cut at a blank to at most GLOSS_MOST characters.
std::string short_gloss(std::string g)
{
	g = g.substr(0, g.find(';'));
	while (!g.empty() && g.back() == ' ')
		g.pop_back();
	if (g.size() <= GLOSS_MOST)
		return g;
	size_t cut = g.rfind(' ', GLOSS_MOST - 3);
	if (cut == std::string::npos || cut == 0)
		cut = GLOSS_MOST - 3;
	return g.substr(0, cut) + "...";
}

bool is_lemma(const WordNet &wn, int pos, const std::string &w)
{
	return wn.senses[pos].count(w) != 0;
}

// Every lemma a word reaches, by part of speech: itself, its exception
// bases and its suffix-rule bases, each where it is a lemma of that part.
std::set<std::pair<int, std::string>> bases_of(const WordNet &wn,
                                               const std::string &w)
{
	std::set<std::pair<int, std::string>> out;
	for (int p = 0; p < POS_COUNT; p++) {
		if (is_lemma(wn, p, w))
			out.insert({p, w});
		auto exc = wn.exceptions[p].find(w);
		if (exc != wn.exceptions[p].end())
			for (const std::string &b : exc->second)
				if (is_lemma(wn, p, b))
					out.insert({p, b});
	}
	for (const Rule &r : RULES) {
		size_t n = strlen(r.ending);
		if (w.size() <= n || w.compare(w.size() - n, n, r.ending) != 0)
			continue;
		std::string b = w.substr(0, w.size() - n) + r.base;
		if (is_lemma(wn, r.pos, b))
			out.insert({r.pos, b});
	}
	return out;
}

// Whether the sense of lemma at offset is in a domain -H hides, marked for
// the whole synset or for the lemma's own word in it.
bool hiding_sense(const WordNet &wn, int pos, long offset,
                  const std::string &lemma)
{
	Synset s = read_synset(wn, pos, offset);
	int place = 0;
	for (size_t i = 0; i < s.words.size(); i++)
		if (s.words[i] == lemma)
			place = (int)i + 1;
	for (int source : s.hiding)
		if (source == 0 || source == place)
			return true;
	return false;
}

// Whether every sense of a lemma, of every part of speech it has, is in a
// domain -H hides.
bool all_hiding_lemma(const WordNet &wn, const std::string &lemma)
{
	for (int p = 0; p < POS_COUNT; p++) {
		auto it = wn.senses[p].find(lemma);
		if (it == wn.senses[p].end())
			continue;
		for (long offset : it->second)
			if (!hiding_sense(wn, p, offset, lemma))
				return false;
	}
	return true;
}

// Whether a word reaches lemmas alone every sense of which is in a domain
// -H hides: judged by lemma, not by the part of speech a form reaches, so
// that a plural and its singular agree.
bool all_hiding(const WordNet &wn, const std::string &w)
{
	auto bases = bases_of(wn, w);
	if (bases.empty())
		return false;
	for (const auto &pb : bases)
		if (!all_hiding_lemma(wn, pb.second))
			return false;
	return true;
}

// A list of mkhide: words hidden, and "+word" for those kept.
bool read_hide_list(const char *path, std::set<std::string> &hidden,
                    std::set<std::string> &kept)
{
	std::ifstream in(path);
	if (!in) {
		fprintf(stderr, "mkdefs: cannot read %s\n", path);
		return false;
	}
	std::string w;
	while (std::getline(in, w)) {
		if (w.size() > 1 && w[0] == '+')
			kept.insert(w.substr(1));
		else if (!w.empty() && w.size() <= DEFS_HIDDEN_WORD &&
		         w.find('\0') == std::string::npos)
			hidden.insert(w);
	}
	return true;
}

// The words of an engine word file, lowered; those of other characters than
// letters cannot be WordNet lemmas and are passed over.
bool read_words(const char *path, std::set<std::string> &words)
{
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		fprintf(stderr, "mkdefs: cannot read %s\n", path);
		return false;
	}
	std::string line;
	while (std::getline(in, line)) {
		std::string w = line.substr(0, line.find_first_of(" \r"));
		bool letters = !w.empty();
		for (char &c : w) {
			c = (char)tolower((unsigned char)c);
			letters = letters && c >= 'a' && c <= 'z';
		}
		if (letters)
			words.insert(w);
	}
	return true;
}

struct Output {
	std::string words, index, glosses, hidden, codes;
	size_t lemmas = 0, exceptions = 0, gloss_count = 0;
};

void put32(std::string &s, size_t v)
{
	for (int i = 0; i < 4; i++)
		s += (char)((v >> (8 * i)) & 0xFF);
}

// The words that gain most when written as one byte, and the glosses so
// written: a byte 128 + i stands for word i and the blank after it.
void encode_glosses(Output &o, const std::vector<std::string> &glosses)
{
	std::map<std::string, size_t> gain;
	for (const std::string &g : glosses) {
		size_t start = 0, blank;
		while ((blank = g.find(' ', start)) != std::string::npos) {
			gain[g.substr(start, blank - start)] += blank - start;
			start = blank + 1;
		}
	}
	std::vector<std::pair<size_t, std::string>> best;
	for (const auto &[w, n] : gain)
		if (w.size() > 1 && w.size() <= DEFS_CODE_LEN)
			best.push_back({n, w});
	std::sort(best.rbegin(), best.rend());
	best.resize(std::min(best.size(), (size_t)DEFS_CODES));
	std::map<std::string, int> code;
	for (size_t i = 0; i < best.size(); i++) {
		code[best[i].second] = 128 + (int)i;
		o.codes += best[i].second + "\n";
	}
	for (const std::string &g : glosses) {
		put32(o.index, o.glosses.size());
		size_t start = 0, blank;
		while ((blank = g.find(' ', start)) != std::string::npos) {
			auto c = code.find(g.substr(start, blank - start));
			if (c != code.end())
				o.glosses += (char)c->second;
			else
				o.glosses += g.substr(start, blank + 1 - start);
			start = blank + 1;
		}
		o.glosses += g.substr(start);
	}
	put32(o.index, o.glosses.size());
}

Output make(const WordNet &wn, const std::set<std::string> &words,
            std::set<std::string> hidden, const std::set<std::string> &kept)
{
	// The lines to write: every lemma reached, and the words that an
	// exception list maps, with those bases.
	std::map<std::string, std::vector<std::string>> lines; // word -> bases
	for (const std::string &w : words) {
		for (const auto &pb : bases_of(wn, w))
			lines[pb.second];
		for (int p = 0; p < POS_COUNT; p++) {
			auto exc = wn.exceptions[p].find(w);
			if (exc == wn.exceptions[p].end())
				continue;
			for (const std::string &b : exc->second) {
				std::vector<std::string> &bases = lines[w];
				if (b != w && is_lemma(wn, p, b) &&
				    std::find(bases.begin(), bases.end(), b) == bases.end())
					bases.push_back(b);
			}
		}
	}
	Output out;
	std::vector<std::string> glosses;
	std::map<std::pair<int, long>, size_t> gloss_of;
	for (const auto &[w, bases] : lines) {
		// A gloss met first here is numbered next, and written as its part
		// of speech alone; the line says the first such number once.
		std::string senses;
		size_t first_new = out.gloss_count, kept = 0;
		for (int p = 0; p < POS_COUNT; p++) {
			auto it = wn.senses[p].find(w);
			if (it == wn.senses[p].end())
				continue;
			size_t n = std::min(SENSES_PER_POS, it->second.size());
			for (size_t k = 0; k < n && kept < SENSES_MOST; k++, kept++) {
				auto key = std::make_pair(p, it->second[k]);
				// A sense in a domain -H hides has its letter in capitals.
				senses += hiding_sense(wn, p, key.second, w)
				              ? (char)toupper(POS_LETTER[p])
				              : POS_LETTER[p];
				auto g = gloss_of.find(key);
				if (g != gloss_of.end()) {
					senses += std::to_string(g->second);
					continue;
				}
				glosses.push_back(
				    short_gloss(read_synset(wn, p, key.second).gloss));
				gloss_of.emplace(key, out.gloss_count++);
			}
		}
		if (out.gloss_count > first_new)
			senses = std::to_string(first_new) + " " + senses;
		out.lemmas += !senses.empty();
		out.exceptions += !bases.empty();
		std::string joined;
		for (const std::string &b : bases)
			joined += (joined.empty() ? "" : " ") + b;
		out.words += w + "\t" + joined + "\t" + senses + "\n";
	}
	encode_glosses(out, glosses);
	for (const std::string &w : words)
		if (all_hiding(wn, w))
			hidden.insert(w);
	for (const std::string &w : hidden)
		if (!kept.count(w))
			out.hidden += w + "\n";
	return out;
}

// The header and the parts, in the order of engine/defs_format.h.
std::string file_bytes(const Output &o)
{
	std::string head(DEFS_MAGIC, DEFS_MAGIC_LEN);
	const std::string *parts[] = {&o.words, &o.index, &o.glosses, &o.hidden,
	                              &o.codes};
	size_t at = DEFS_HEAD;
	for (const std::string *p : parts) {
		put32(head, at);
		put32(head, p == &o.index ? o.gloss_count : p->size());
		at += p->size();
	}
	std::string bytes = head;
	for (const std::string *p : parts)
		bytes += *p;
	return bytes;
}

bool write_file(const std::string &bytes, const std::string &path)
{
	std::string tmp = path + ".tmp";
	FILE *f = fopen(tmp.c_str(), "wb");
	if (!f)
		return false;
	bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	ok = fclose(f) == 0 && ok;
	if (ok && rename(tmp.c_str(), path.c_str()) != 0)
		ok = false;
	if (!ok)
		remove(tmp.c_str());
	return ok;
}

void usage(const char *argv0)
{
	fprintf(stderr, "usage: %s [-v] -w WORDNET_DIR -o OUTPUT WORD_FILE...\n",
	        argv0);
	exit(1);
}

} // namespace

int main(int argc, char **argv)
{
	bool verbose = false;
	std::string wordnet, output;
	std::set<std::string> hidden, kept;
	int i = 1;
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (!strcmp(argv[i], "-v"))
			verbose = true;
		else if (!strcmp(argv[i], "-w") && i + 1 < argc)
			wordnet = argv[++i];
		else if (!strcmp(argv[i], "-o") && i + 1 < argc)
			output = argv[++i];
		else if (!strcmp(argv[i], "-x") && i + 1 < argc) {
			if (!read_hide_list(argv[++i], hidden, kept))
				return 1;
		} else
			usage(argv[0]);
	}
	if (i == argc || wordnet.empty() || output.empty())
		usage(argv[0]);

	std::set<std::string> words;
	for (; i < argc; i++)
		if (!read_words(argv[i], words))
			return 1;
	WordNet wn;
	if (!read_wordnet(wordnet, wn))
		return 1;
	Output o = make(wn, words, hidden, kept);
	std::string bytes = file_bytes(o);
	if (!write_file(bytes, output)) {
		fprintf(stderr, "mkdefs: cannot write %s\n", output.c_str());
		return 1;
	}
	if (verbose) {
		size_t reached = 0;
		for (const std::string &w : words)
			reached += !bases_of(wn, w).empty();
		fprintf(stderr,
		        "mkdefs: %zu bytes written; %zu of %zu words have "
		        "definitions\n",
		        bytes.size(), reached, words.size());
		fprintf(stderr,
		        "%9zu lemmas, %zu exception forms, %zu glosses "
		        "(%zu bytes of text)\n",
		        o.lemmas, o.exceptions, o.gloss_count, o.glosses.size());
		fprintf(stderr, "%9zu words hidden by -H\n",
		        (size_t)std::count(o.hidden.begin(), o.hidden.end(), '\n'));
	}
	return 0;
}
