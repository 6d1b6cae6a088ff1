// mkhide: makes the list of the words Family (wordmill -H) hides beyond
// what WordNet's labels mark: the words a Hunspell dictionary marks never
// to suggest, with every form its affix rules give them, and the words of
// reviewed lists, with their forms as the engine makes them (forms.h).
//
//   usage: mkhide -o OUTPUT [-d HUNSPELL_DIC]... [LIST]...
//
// HUNSPELL_DIC is a Hunspell .dic, its .aff beside it (Debian's
// hunspell-en-us: /usr/share/hunspell/en_US.dic): its words whose flags
// hold the NOSUGGEST flag of the .aff. A LIST holds a word a line, hidden
// with its forms; "+word" keeps a word and its forms, shown whatever else
// hides it; "#" starts a comment. OUTPUT, which mkdefs -x reads: the words
// hidden but for those kept, then the kept ones as "+word", lowered,
// sorted, a word a line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/WholeFile.h"
#include "forms.h"
#include "tools/usage.h"

namespace {

// One affix rule of a .aff: "SFX flag strip add condition".
struct Affix {
	std::string strip, add, condition;
};

// The affix classes of a .aff by flag, and its never-suggest flag.
struct Affixes {
	std::map<char, std::vector<Affix>> prefixes, suffixes;
	std::map<char, bool> cross; // whether the class combines with the other
	char nosuggest = 0;
};

// Whether a condition ("[^aeiou]y", ".", "e") holds of text, each of its
// atoms one character of it, from the start.
bool condition_holds(const std::string &cond, const std::string &text)
{
	size_t t = 0;
	for (size_t c = 0; c < cond.size(); t++) {
		if (t >= text.size())
			return false;
		if (cond[c] == '[') {
			size_t end = cond.find(']', c);
			if (end == std::string::npos)
				return false;
			bool negated = cond[c + 1] == '^';
			std::string set =
			    cond.substr(c + 1 + negated, end - c - 1 - negated);
			if ((set.find(text[t]) != std::string::npos) == negated)
				return false;
			c = end + 1;
		} else {
			if (cond[c] != '.' && cond[c] != text[t])
				return false;
			c++;
		}
	}
	return true;
}

// The number of atoms of a condition.
size_t atoms(const std::string &cond)
{
	size_t n = 0;
	for (size_t c = 0; c < cond.size(); n++)
		c = cond[c] == '[' ? cond.find(']', c) + 1 : c + 1;
	return n;
}

bool read_aff(const std::string &path, Affixes &a)
{
	std::ifstream in(path);
	if (!in)
		return false;
	std::string line;
	while (std::getline(in, line)) {
		std::istringstream f(line);
		std::string kind, flag, strip, add, cond;
		f >> kind >> flag;
		if (kind == "FLAG") {
			fprintf(stderr, "mkhide: %s: FLAG %s is not read\n", path.c_str(),
			        flag.c_str());
			return false;
		}
		if (kind == "NOSUGGEST" && flag.size() == 1)
			a.nosuggest = flag[0];
		if ((kind != "PFX" && kind != "SFX") || flag.size() != 1)
			continue;
		f >> strip >> add;
		if (!(f >> cond)) { // the class's header: "SFX S Y 4"
			a.cross[flag[0]] = strip == "Y";
			continue;
		}
		add = add.substr(0, add.find('/'));
		(kind == "PFX" ? a.prefixes : a.suffixes)[flag[0]].push_back(
		    {strip == "0" ? "" : strip, add == "0" ? "" : add, cond});
	}
	return true;
}

// The words a suffix rule makes of a root (none when it does not apply).
bool suffixed(const Affix &r, const std::string &root, std::string &out)
{
	size_t n = atoms(r.condition);
	if (root.size() < n || root.size() < r.strip.size() ||
	    root.compare(root.size() - r.strip.size(), r.strip.size(), r.strip) ||
	    !condition_holds(r.condition, root.substr(root.size() - n)))
		return false;
	out = root.substr(0, root.size() - r.strip.size()) + r.add;
	return true;
}

bool prefixed(const Affix &r, const std::string &root, std::string &out)
{
	if (root.compare(0, r.strip.size(), r.strip) ||
	    !condition_holds(r.condition, root))
		return false;
	out = r.add + root.substr(r.strip.size());
	return true;
}

std::string lowered(std::string s)
{
	for (char &c : s)
		c = (char)tolower((unsigned char)c);
	return s;
}

// The root and the forms its flags' affix rules make of it: its suffixes,
// its prefixes and, where both classes allow it, the two together.
std::vector<std::string> forms_of(Affixes &a, const std::string &root,
                                  const std::string &flags)
{
	std::vector<std::string> forms = {root}, crossing = {root};
	std::string made;
	for (char flag : flags)
		for (const Affix &r : a.suffixes[flag])
			if (suffixed(r, root, made)) {
				forms.push_back(made);
				if (a.cross[flag])
					crossing.push_back(made);
			}
	for (char flag : flags)
		for (const Affix &r : a.prefixes[flag])
			for (const std::string &w :
			     a.cross[flag] ? crossing : std::vector<std::string>{root})
				if (prefixed(r, w, made))
					forms.push_back(made);
	return forms;
}

// Every form of the never-suggest words of a .dic, through its affixes.
bool read_dic(const std::string &dic, std::set<std::string> &hidden)
{
	Affixes a;
	std::string aff = dic.substr(0, dic.rfind('.')) + ".aff";
	std::ifstream in(dic);
	if (!in || !read_aff(aff, a)) {
		fprintf(stderr, "mkhide: cannot read %s or %s\n", dic.c_str(),
		        aff.c_str());
		return false;
	}
	if (!a.nosuggest) {
		fprintf(stderr, "mkhide: %s marks no word never to suggest\n",
		        aff.c_str());
		return false;
	}
	std::string line;
	std::getline(in, line); // the count
	while (std::getline(in, line)) {
		line = line.substr(0, line.find_first_of("\t "));
		size_t slash = line.find('/');
		if (slash == std::string::npos)
			continue;
		std::string root = line.substr(0, slash),
		            flags = line.substr(slash + 1);
		if (flags.find(a.nosuggest) == std::string::npos)
			continue;
		for (const std::string &w : forms_of(a, root, flags))
			hidden.insert(lowered(w));
	}
	return true;
}

// A reviewed list: each word, and each "+word", with its forms.
bool read_list(const char *path, std::set<std::string> &hidden,
               std::set<std::string> &kept)
{
	std::ifstream in(path);
	if (!in) {
		fprintf(stderr, "mkhide: cannot read %s\n", path);
		return false;
	}
	std::string line;
	while (std::getline(in, line)) {
		std::string w = lowered(line.substr(0, line.find_first_of("# \t\r")));
		bool keep = !w.empty() && w[0] == '+';
		if (keep)
			w.erase(0, 1);
		each_form(w.c_str(), w.size(), [&](const char *f, size_t n) {
			(keep ? kept : hidden).insert(std::string(f, n));
		});
	}
	return true;
}

[[noreturn]] void usage(const char *argv0)
{
	tool_usage(argv0, "-o OUTPUT [-d HUNSPELL_DIC]... [LIST]...");
}

// Writes OUTPUT: the words hidden but for those kept, then the kept ones
// as "+word".
bool write_output(const std::string &output,
                  const std::set<std::string> &hidden,
                  const std::set<std::string> &kept)
{
	return writeWholeFile(output, [&](FILE *f) {
		bool fine = true;
		for (const std::string &w : hidden)
			fine = fine && (kept.count(w) || fprintf(f, "%s\n", w.c_str()) > 0);
		for (const std::string &w : kept)
			fine = fine && fprintf(f, "+%s\n", w.c_str()) > 0;
		return fine;
	});
}

} // namespace

int main(int argc, char **argv)
{
	std::string output;
	std::set<std::string> hidden, kept;
	int i = 1;
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (!strcmp(argv[i], "-o") && i + 1 < argc)
			output = argv[++i];
		else if (!strcmp(argv[i], "-d") && i + 1 < argc) {
			if (!read_dic(argv[++i], hidden))
				return 1;
		} else
			usage(argv[0]);
	}
	if (output.empty())
		usage(argv[0]);
	for (; i < argc; i++)
		if (!read_list(argv[i], hidden, kept))
			return 1;
	if (!write_output(output, hidden, kept)) {
		fprintf(stderr, "mkhide: cannot write %s\n", output.c_str());
		return 1;
	}
	return 0;
}
