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
// word by binary search and applies WordNet's morphy itself (the exceptions
// stored here, else the first suffix rule of MORPH_RULES whose base is a
// lemma of its part of speech: engine/defs_format.h), so the file holds the
// lemmas alone, not every inflected form:
//
//   - every lemma the engine may look up for the words: the word itself,
//     the bases of WordNet's exception lists and of every suffix rule
//     (geese -> goose, dreams -> dream); each with its senses by tagged
//     count (cntlist.rev) across parts of speech, most used first, acronyms
//     of one to three letters last: SENSES_MOST of them and the first of
//     each other part of speech, as gloss numbers; and the lemma as WordNet
//     writes it (Paris), where that is not its lower-case form;
//   - the words of the lists that an exception list maps, with their bases
//     by part of speech;
//   - each gloss: its definition (up to its first ";" outside quotes)
//     whole, then those of its further definitions and examples, whole,
//     that fit in LATER_MOST characters; its most common words written as
//     a byte each;
//   - the words `wordmill -H` leaves out: those of the lists that reach
//     only lemmas every sense of which (of every part of speech) is marked
//     with one of the usage domains "ethnic slur", "obscenity", "vulgarism"
//     or "disparagement", and those of the hide lists, but for the words
//     the lists keep. A sense in one of those domains has its part of
//     speech in capitals, and -H -D leaves it out.
//
// The layout (engine/defs_format.h), numbers as 32-bit little-endian:
//
//   0   "WMDEFS2\n"
//   8   words at, words length: sorted lines "word<TAB>written<TAB>bases
//       <TAB>senses\n": written the lemma as WordNet writes it, or empty;
//       bases from the exception lists, each after its part of speech,
//       blank-separated ("ngoose vsee"); senses in the order printed, a
//       part of speech (n, v, a, r; N, V, A, R in a hiding domain) each,
//       followed by its gloss number where the gloss was met on an earlier
//       line; the glosses met first on this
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
#include "files/WholeFile.h"
#include "tools/usage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "defs_format.h"

namespace {

const size_t SENSES_MOST = 6; // senses kept of a lemma, with the first of
                              // each of its other parts of speech
const size_t LATER_MOST = 80; // characters of a gloss's later parts kept:
                              // both lists' definitions stay under 6 MB

// The parts of speech in the order printed, with their files' names.
const int POS_COUNT = 4;
const char POS_LETTER[POS_COUNT] = {'n', 'v', 'a', 'r'};
const char *const POS_NAME[POS_COUNT] = {"noun", "verb", "adj", "adv"};

int pos_index(char letter)
{
	for (int p = 0; p < POS_COUNT; p++)
		if (POS_LETTER[p] == letter)
			return p;
	return 0;
}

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
	// tagged count by part of speech, lemma and sense number (cntlist.rev)
	std::map<std::tuple<int, std::string, int>, long> counts;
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
	// cntlist.rev: "lemma%ss_type:... sense_number tag_cnt"; without it the
	// senses keep index order.
	std::ifstream counts(dir + "/cntlist.rev");
	std::string key;
	int number;
	long count;
	while (counts >> key >> number >> count) {
		size_t pct = key.find('%');
		if (pct == std::string::npos || pct + 1 >= key.size())
			continue;
		int type = key[pct + 1] - '1'; // 1 n, 2 v, 3 a, 4 r, 5 a satellite
		wn.counts[{type == 4 ? 2 : type, key.substr(0, pct), number}] = count;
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
	std::vector<std::string> words;   // lower case, adjective markers off
	std::vector<std::string> written; // as WordNet writes them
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
		s.written.push_back(w);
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

// Whether the quote that a gloss's byte c opens or closes changes at c:
// examples stand in "double quotes", quoted words and marks in `these'.
void quoting(char c, bool &in_double, bool &in_single)
{
	if (c == '"')
		in_double = !in_double;
	else if (c == '`')
		in_single = true;
	else if (c == '\'' && in_single)
		in_single = false;
}

// The parts of a gloss, split at each ";" outside quotes, without blanks
// around them: the definition, then more definitions or examples.
std::vector<std::string> gloss_parts(const std::string &g)
{
	std::vector<std::string> parts;
	bool in_double = false, in_single = false;
	size_t start = 0;
	for (size_t i = 0; i <= g.size(); i++) {
		if (i == g.size() || (g[i] == ';' && !in_double && !in_single)) {
			std::string part = g.substr(start, i - start);
			size_t from = part.find_first_not_of(' ');
			size_t to = part.find_last_not_of(' ');
			if (from != std::string::npos)
				parts.push_back(part.substr(from, to + 1 - from));
			start = i + 1;
		} else {
			quoting(g[i], in_double, in_single);
		}
	}
	return parts;
}

// The gloss as the engine prints it: the definition whole, then the later
// parts that fit, whole, in LATER_MOST characters, "; " between them.
std::string gloss_text(const std::string &g)
{
	std::vector<std::string> parts = gloss_parts(g);
	if (parts.empty())
		return "";
	std::string text = parts[0];
	size_t later = 0;
	for (size_t i = 1; i < parts.size(); i++) {
		later += parts[i].size() + 2;
		if (later > LATER_MOST)
			break;
		text += "; " + parts[i];
	}
	if (text.size() > DEFS_GLOSS_MOST)
		text.resize(DEFS_GLOSS_MOST); // none is near: the engine's bound
	return text;
}

bool is_lemma(const WordNet &wn, int pos, const std::string &w)
{
	return wn.senses[pos].count(w) != 0;
}

// The base forms of w by part of speech as WordNet's morphy gives them:
// w itself where it is a lemma; its exception bases where it has them, else
// the base of the first suffix rule that gives a lemma.
std::set<std::pair<int, std::string>> morphy_bases(const WordNet &wn,
                                                   const std::string &w)
{
	std::set<std::pair<int, std::string>> out;
	for (int p = 0; p < POS_COUNT; p++) {
		if (is_lemma(wn, p, w))
			out.insert({p, w});
		auto exc = wn.exceptions[p].find(w);
		if (exc != wn.exceptions[p].end()) {
			for (const std::string &b : exc->second)
				if (b != w && is_lemma(wn, p, b))
					out.insert({p, b});
			continue;
		}
		char base[64];
		auto defined = [&](const char *b, char pos) {
			return is_lemma(wn, pos_index(pos), b);
		};
		if (morph_base(w.c_str(), w.size(), POS_LETTER[p], defined, base,
		               sizeof base))
			if (is_lemma(wn, p, base))
				out.insert({p, base});
	}
	return out;
}

// Every lemma the engine may look up for w: itself, its exception bases and
// the bases of every suffix rule (of the stem of a noun in -ful too), each
// where it is a lemma.
std::set<std::string> lookups_of(const WordNet &wn, const std::string &w)
{
	std::set<std::string> out;
	std::vector<std::pair<std::string, std::string>> stems = {{w, ""}};
	if (w.size() > 3 && w.compare(w.size() - 3, 3, "ful") == 0)
		stems.push_back({w.substr(0, w.size() - 3), "ful"});
	for (int p = 0; p < POS_COUNT; p++) {
		auto exc = wn.exceptions[p].find(w);
		if (exc != wn.exceptions[p].end())
			out.insert(exc->second.begin(), exc->second.end());
		for (const auto &[stem, end] : stems) {
			out.insert(stem + end);
			for (const morph_rule &r : MORPH_RULES) {
				size_t n = strlen(r.ending);
				if (stem.size() > n &&
				    stem.compare(stem.size() - n, n, r.ending) == 0) {
					std::string b = stem.substr(0, stem.size() - n) + r.base;
					out.insert(b);
					out.insert(b + end);
				}
			}
		}
	}
	for (auto it = out.begin(); it != out.end();) {
		bool lemma = false;
		for (int p = 0; p < POS_COUNT; p++)
			lemma = lemma || is_lemma(wn, p, *it);
		it = lemma ? std::next(it) : out.erase(it);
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
	auto bases = morphy_bases(wn, w);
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

// One sense of a lemma: its part of speech, its place in index order, its
// synset and its tagged count.
struct Sense {
	int pos;
	int number; // from 1
	long offset;
	long count;
	bool acronym; // a short lemma written in capitals: after the others
};

// The senses of a lemma to keep, in the order printed: by tagged count
// across parts of speech, most used first (then noun, verb, adjective,
// adverb, and index order), acronyms and abbreviations of one to three
// letters after the others; SENSES_MOST of them and the first of each
// other part of speech.
std::vector<Sense> kept_senses(const WordNet &wn, const std::string &lemma)
{
	std::vector<Sense> all;
	for (int p = 0; p < POS_COUNT; p++) {
		auto it = wn.senses[p].find(lemma);
		if (it == wn.senses[p].end())
			continue;
		for (size_t k = 0; k < it->second.size(); k++) {
			Sense s = {p, (int)k + 1, it->second[k], 0, false};
			auto c = wn.counts.find({p, lemma, s.number});
			if (c != wn.counts.end())
				s.count = c->second;
			// An acronym, abbreviation or symbol (OR, As) is written with
			// capitals where the lemma has none.
			if (lemma.size() <= 3) {
				Synset syn = read_synset(wn, p, s.offset);
				for (size_t i = 0; i < syn.words.size(); i++)
					if (syn.words[i] == lemma && syn.written[i] != lemma)
						s.acronym = true;
			}
			all.push_back(s);
		}
	}
	std::stable_sort(all.begin(), all.end(),
	                 [](const Sense &a, const Sense &b) {
		                 if (a.acronym != b.acronym)
			                 return b.acronym;
		                 return a.count > b.count;
	                 });
	std::vector<Sense> kept;
	bool has[POS_COUNT] = {};
	for (const Sense &s : all)
		if (kept.size() < SENSES_MOST || !has[s.pos]) {
			kept.push_back(s);
			has[s.pos] = true;
		}
	return kept;
}

// The lemma as WordNet writes it in its first sense (Paris, DNA), when
// that differs from its lower-case form.
std::string written_form(const WordNet &wn, const std::string &lemma,
                         const Sense &first)
{
	Synset syn = read_synset(wn, first.pos, first.offset);
	for (size_t i = 0; i < syn.words.size(); i++)
		if (syn.words[i] == lemma && syn.written[i] != lemma &&
		    syn.written[i].find('_') == std::string::npos)
			return syn.written[i];
	return "";
}

// The lines to write: every lemma the engine may look up, and the words
// that an exception list maps, with those bases (word -> "nbase vbase").
std::map<std::string, std::string>
lines_to_write(const WordNet &wn, const std::set<std::string> &words)
{
	std::map<std::string, std::string> lines;
	for (const std::string &w : words) {
		for (const std::string &b : lookups_of(wn, w))
			lines[b];
		for (int p = 0; p < POS_COUNT; p++) {
			auto exc = wn.exceptions[p].find(w);
			if (exc == wn.exceptions[p].end())
				continue;
			std::string &bases = lines[w];
			for (const std::string &b : exc->second)
				bases += (bases.empty() ? "" : " ") +
				         std::string(1, POS_LETTER[p]) + b;
		}
	}
	return lines;
}

// The glosses met so far, numbered in the order met (Output::gloss_count
// counts them).
struct Glosses {
	std::vector<std::string> texts;                   // by number
	std::map<std::pair<int, long>, size_t> number_of; // by synset
};

// Writes the line of word w, with its exception bases, to out.
void add_line(const WordNet &wn, const std::string &w, const std::string &bases,
              Glosses &glosses, Output &out)
{
	// A gloss met first here is numbered next, and written as its part of
	// speech alone; the line says the first such number once.
	std::string senses, written;
	size_t first_new = out.gloss_count;
	std::vector<Sense> shown = kept_senses(wn, w);
	for (size_t k = 0; k < shown.size(); k++) {
		const Sense &s = shown[k];
		// A sense in a domain -H hides has its letter in capitals.
		senses += hiding_sense(wn, s.pos, s.offset, w)
		              ? (char)toupper(POS_LETTER[s.pos])
		              : POS_LETTER[s.pos];
		auto key = std::make_pair(s.pos, s.offset);
		auto g = glosses.number_of.find(key);
		if (g != glosses.number_of.end()) {
			senses += std::to_string(g->second);
			continue;
		}
		glosses.texts.push_back(
		    gloss_text(read_synset(wn, s.pos, s.offset).gloss));
		glosses.number_of.emplace(key, out.gloss_count++);
	}
	if (!shown.empty())
		written = written_form(wn, w, shown[0]);
	if (out.gloss_count > first_new)
		senses = std::to_string(first_new) + " " + senses;
	out.lemmas += !senses.empty();
	out.exceptions += !bases.empty();
	out.words += w + "\t" + written + "\t" + bases + "\t" + senses + "\n";
}

Output make(const WordNet &wn, const std::set<std::string> &words,
            std::set<std::string> hidden, const std::set<std::string> &kept)
{
	Output out;
	Glosses glosses;
	for (const auto &[w, bases] : lines_to_write(wn, words))
		add_line(wn, w, bases, glosses, out);
	encode_glosses(out, glosses.texts);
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
	return writeWholeFile(path, bytes);
}

void usage(const char *argv0)
{
	tool_usage(argv0,
	           "[-v] -w WORDNET_DIR [-x HIDE_LIST]... -o OUTPUT WORD_FILE...");
}

// The command line's options.
struct Options {
	bool verbose = false;        // -v: the counts on standard error
	std::string wordnet, output; // -w: WordNet's folder; -o: the file made
	std::set<std::string> hidden, kept; // -x: the hide lists' words
};

// Parses the options into o; returns where the WORD_FILEs start, or -1
// when a hide list cannot be read.
int parse_options(int argc, char **argv, Options &o)
{
	int i = 1;
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (!strcmp(argv[i], "-v"))
			o.verbose = true;
		else if (!strcmp(argv[i], "-w") && i + 1 < argc)
			o.wordnet = argv[++i];
		else if (!strcmp(argv[i], "-o") && i + 1 < argc)
			o.output = argv[++i];
		else if (!strcmp(argv[i], "-x") && i + 1 < argc) {
			if (!read_hide_list(argv[++i], o.hidden, o.kept))
				return -1;
		} else
			usage(argv[0]);
	}
	if (i == argc || o.wordnet.empty() || o.output.empty())
		usage(argv[0]);
	return i;
}

// -v's counts: the bytes written, the words with definitions, and the
// file's parts.
void report(const WordNet &wn, const std::set<std::string> &words,
            const Output &o, size_t written)
{
	size_t reached = 0;
	for (const std::string &w : words)
		reached += !morphy_bases(wn, w).empty();
	fprintf(stderr,
	        "mkdefs: %zu bytes written; %zu of %zu words have "
	        "definitions\n",
	        written, reached, words.size());
	fprintf(stderr,
	        "%9zu lemmas, %zu exception forms, %zu glosses "
	        "(%zu bytes of text)\n",
	        o.lemmas, o.exceptions, o.gloss_count, o.glosses.size());
	fprintf(stderr, "%9zu words hidden by -H\n",
	        (size_t)std::count(o.hidden.begin(), o.hidden.end(), '\n'));
}

} // namespace

int main(int argc, char **argv)
{
	Options opt;
	int i = parse_options(argc, argv, opt);
	if (i < 0)
		return 1;
	std::set<std::string> words;
	for (; i < argc; i++)
		if (!read_words(argv[i], words))
			return 1;
	WordNet wn;
	if (!read_wordnet(opt.wordnet, wn))
		return 1;
	Output o = make(wn, words, opt.hidden, opt.kept);
	std::string bytes = file_bytes(o);
	if (!write_file(bytes, opt.output)) {
		fprintf(stderr, "mkdefs: cannot write %s\n", opt.output.c_str());
		return 1;
	}
	if (opt.verbose)
		report(wn, words, o, bytes.size());
	return 0;
}
