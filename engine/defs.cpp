// Definitions (-D) and the words -H hides
//
// The definitions file, made by tools/mkdefs from WordNet, is read in place:
// a binary search over its sorted lines of lemmas finds a word in a few
// small reads, in constant memory. Its layout is told in tools/mkdefs.cpp:
// a header of 32-bit little-endian places and lengths, then the lines
// "word<TAB>bases<TAB>senses", the gloss index, the glosses, the hidden
// words and the code words of the glosses.
#include "defs.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

#include "defs_format.h"
#include "output.h"

enum {
	DEFS_LINE = 512,  // bytes read for one line, more than any holds
	DEFS_SCAN = 4096, // a range this short is read whole and scanned
	DEFS_BASES = 8    // base forms printed at most
};

struct defs_file {
	int fd;                                    // open, or -1
	uint32_t part[DEFS_PARTS];                 // the header's numbers
	char codes[DEFS_CODES][DEFS_CODE_LEN + 1]; // the code words, once read
	int codes_read;                            // whether they are
	char path[PATH_SIZE];                      // where it is
	output *out;                               // where -D writes
};

// Reads up to n bytes at off; returns how many.
static size_t defs_read(const defs_file *d, uint32_t off, char *buf, size_t n)
{
	size_t got = 0;
	while (got < n) {
		ssize_t r = pread(d->fd, buf + got, n - got, (off_t)off + (off_t)got);
		if (r < 0 && errno == EINTR)
			continue;
		if (r <= 0)
			break;
		got += (size_t)r;
	}
	return got;
}

// Opens the definitions file at path and checks its header; else says why
// it cannot be used.
static int open_defs_at(defs_file *d, const char *path)
{
	snprintf(d->path, sizeof d->path, "%.*s", (int)sizeof d->path - 1, path);
	const char *why = NULL;
	char head[DEFS_HEAD];
	struct stat st;
	d->fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
	if (d->fd < 0)
		why = strerror(errno);
	else if (fstat(d->fd, &st) != 0 || !S_ISREG(st.st_mode))
		why = "it is not a regular file";
	else if (defs_read(d, 0, head, sizeof head) != sizeof head)
		why = "it is cut short";
	else
		why = defs_header(head, (uint64_t)st.st_size, d->part);
	if (!why)
		return 1;
	fprintf(stderr, "wordmill: cannot use the definitions file %s: %s\n", path,
	        why);
	if (d->fd >= 0)
		close(d->fd);
	d->fd = -1;
	return 0;
}

// Opens the first definitions file there is of the places the run's files
// name: 1 when it can be used, 0 when there is none, -1 (once it has said
// why) when the one there cannot be used: -H must not then show what it
// would hide.
static int open_defs(defs_file *d, const run_files *files)
{
	memset(d, 0, sizeof *d);
	d->fd = -1;
	for (int i = 0; i < files->defs_count; i++)
		if (present(files->defs[i]))
			return open_defs_at(d, files->defs[i]) ? 1 : -1;
	return 0;
}

// Compares word with the key that starts line, up to its tab.
static int key_order(const char *word, const char *line)
{
	size_t n = strcspn(line, "\t\n");
	int order = strncmp(word, line, n);
	return order ? order : word[n] != '\0';
}

// Finds the line of word and copies what follows its key to out,
// DEFS_LINE bytes. 0 when the file has no such line.
static int defs_find(const defs_file *d, const char *word, char *out)
{
	char buf[DEFS_SCAN + 1];
	uint32_t lo = d->part[WORDS_AT], hi = lo + d->part[WORDS_LEN];
	// lo is where a line starts; the word's line, if any, starts before hi.
	while (hi - lo > DEFS_SCAN) {
		uint32_t mid = lo + (hi - lo) / 2;
		size_t got = defs_read(d, mid, buf, DEFS_LINE);
		buf[got] = '\0';
		char *nl = (char *)memchr(buf, '\n', got);
		if (!nl || nl + 1 >= buf + got)
			return 0; // no line ends there: not as mkdefs writes
		uint32_t at = mid + (uint32_t)(nl + 1 - buf);
		if (key_order(word, nl + 1) < 0)
			hi = at;
		else
			lo = at;
	}
	size_t got = defs_read(d, lo, buf, hi - lo);
	buf[got] = '\0';
	for (char *line = buf; line < buf + got;) {
		char *nl = strchr(line, '\n');
		if (!nl)
			break;
		*nl = '\0';
		if (key_order(word, line) == 0) {
			const char *rest = line + strcspn(line, "\t");
			snprintf(out, DEFS_LINE, "%s", *rest ? rest + 1 : "");
			return 1;
		}
		line = nl + 1;
	}
	return 0;
}

// The fields of a line's rest: the word as WordNet writes it, its
// exception bases ("ngoose vsee") and its senses, each ended by a tab or
// the end.
struct defs_fields {
	const char *written, *exceptions, *senses;
};

static defs_fields fields_of(const char *rest)
{
	defs_fields f = {rest, "", ""};
	const char *tab = strchr(rest, '\t');
	if (tab) {
		f.exceptions = tab + 1;
		tab = strchr(tab + 1, '\t');
		if (tab)
			f.senses = tab + 1;
	}
	return f;
}

// Whether a line's senses hold part of speech pos.
static int has_pos(const char *senses, int pos)
{
	for (const char *p = senses; *p && *p != '\t'; p++)
		if (lower(*p) == pos)
			return 1;
	return 0;
}

static const char *pos_name(int pos)
{
	return pos == 'n' ? "n." : pos == 'v' ? "v." : pos == 'a' ? "adj." : "adv.";
}

static void read_codes(defs_file *d)
{
	char codes[DEFS_CODES * 32];
	size_t n = d->part[CODES_LEN] < sizeof codes ? d->part[CODES_LEN]
	                                             : sizeof codes - 1;
	n = defs_read(d, d->part[CODES_AT], codes, n);
	codes[n] = '\0';
	char *p = codes;
	for (int i = 0; i < DEFS_CODES && *p; i++) {
		size_t len = strcspn(p, "\n");
		snprintf(d->codes[i], sizeof d->codes[i], "%.*s", (int)len, p);
		p += len + (p[len] != '\0');
	}
	d->codes_read = 1;
}

// Prints gloss g, its code words written out, after "  pos ".
static void print_gloss(defs_file *d, int pos, uint32_t g)
{
	if (!d->codes_read)
		read_codes(d);
	char at[8], text[DEFS_GLOSS_MOST + 1], line[4 * DEFS_GLOSS_MOST];
	if (g >= d->part[GLOSSES] ||
	    defs_read(d, d->part[INDEX_AT] + 4 * g, at, 8) != 8)
		return;
	uint32_t start = defs_le32(at), end = defs_le32(at + 4);
	if (end < start || end - start >= sizeof text)
		return;
	size_t n = defs_read(d, d->part[TEXT_AT] + start, text, end - start);
	int len = snprintf(line, sizeof line, "  %s ", pos_name(pos));
	// A code word takes at most 32 bytes: a line of a file that is not as
	// mkdefs writes it is cut, not overrun.
	for (size_t i = 0; i < n && (size_t)len + 34 < sizeof line; i++) {
		unsigned char c = (unsigned char)text[i];
		if (c >= 128)
			len += snprintf(line + len, sizeof line - (size_t)len, "%s ",
			                d->codes[c - 128]);
		else
			line[len++] = (char)c;
	}
	line[len++] = '\n';
	out_line(d->out, line, (size_t)len);
}

// Prints base form word (as WordNet writes it) and then its senses of the
// parts of speech in pos (letters), in the line's order, from the rest of
// its line; with family, none in a domain -H hides (its letter in
// capitals), and not the word when no sense is left.
static void print_senses(defs_file *d, const char *word, const char *rest,
                         const char *pos_set, int family)
{
	defs_fields f = fields_of(rest);
	const char *p = f.senses;
	size_t written = strcspn(f.written, "\t");
	int named = 0;
	// "1415 nnv7": the glosses met first here from 1415 on, v7 an earlier one.
	char *end;
	uint32_t next = 0;
	if (*p >= '0' && *p <= '9') {
		next = (uint32_t)strtoul(p, &end, 10);
		p = end + (*end == ' ');
	}
	while (is_az(lower(*p))) {
		int hiding = *p != lower(*p), pos = lower(*p++);
		uint32_t g = next;
		if (*p >= '0' && *p <= '9') {
			g = (uint32_t)strtoul(p, &end, 10);
			p = end;
		} else {
			next++;
		}
		if ((family && hiding) || !strchr(pos_set, pos))
			continue;
		if (!named++) {
			char head[2 * WORD_SIZE + 2];
			int n = written && written < WORD_SIZE
			            ? snprintf(head, sizeof head, "%.*s\n", (int)written,
			                       f.written)
			            : snprintf(head, sizeof head, "%s\n", word);
			out_line(d->out, head, (size_t)n);
		}
		print_gloss(d, pos, g);
	}
}

// A base form and the parts of speech it was reached through.
struct base_form {
	char word[WORD_SIZE];
	char pos[5]; // letters of n, v, a, r
};

// Notes base b, len bytes, for part of speech pos; returns the count.
static int add_base(base_form *bases, int n, const char *b, size_t len, int pos)
{
	if (!len || len >= WORD_SIZE)
		return n;
	int i = 0;
	while (i < n && (strlen(bases[i].word) != len ||
	                 strncmp(bases[i].word, b, len) != 0))
		i++;
	if (i == n) {
		if (n == DEFS_BASES)
			return n;
		memcpy(bases[i].word, b, len);
		bases[i].word[len] = '\0';
		bases[i].pos[0] = '\0';
		n++;
	}
	size_t k = strlen(bases[i].pos);
	if (!strchr(bases[i].pos, pos) && k < 4) {
		bases[i].pos[k] = (char)pos;
		bases[i].pos[k + 1] = '\0';
	}
	return n;
}

// Notes the bases the exceptions field gives w, len letters, for part of
// speech pos, those that are defined for it; returns the count, and 1 in
// *excepted when the field has any for pos.
template <class Defined>
static int add_exception_bases(base_form *bases, int n, const char *exceptions,
                               const char *w, size_t len, char pos,
                               Defined defined, int *excepted)
{
	*excepted = 0;
	for (const char *b = exceptions; *b && *b != '\t';) {
		size_t blen = strcspn(b, " \t");
		if (b[0] == pos) {
			*excepted = 1;
			if ((blen - 1 != len || strncmp(b + 1, w, len)) &&
			    blen - 1 < WORD_SIZE) {
				char base[WORD_SIZE];
				snprintf(base, sizeof base, "%.*s", (int)blen - 1, b + 1);
				if (defined(base, pos))
					n = add_base(bases, n, base, blen - 1, pos);
			}
		}
		b += blen + (b[blen] == ' ');
	}
	return n;
}

// The base forms of w, len letters, by part of speech as WordNet's morphy
// gives them (morph_base): for each of n, v, a, r, w itself where it is a
// lemma, then its exception bases where it has some, else the base of the
// first suffix rule that gives a lemma. Returns how many.
static int base_forms(const defs_file *d, const char *w, size_t len,
                      base_form bases[DEFS_BASES])
{
	char own[DEFS_LINE], rest[DEFS_LINE];
	int n = 0, found = defs_find(d, w, own);
	defs_fields f = fields_of(found ? own : "");
	auto defined = [&](const char *b, char pos) {
		return defs_find(d, b, rest) && has_pos(fields_of(rest).senses, pos);
	};
	for (const char pos : {'n', 'v', 'a', 'r'}) {
		if (found && has_pos(f.senses, pos))
			n = add_base(bases, n, w, len, pos);
		int excepted;
		n = add_exception_bases(bases, n, f.exceptions, w, len, pos, defined,
		                        &excepted);
		char base[WORD_SIZE + 8];
		if (!excepted && morph_base(w, len, pos, defined, base, sizeof base) &&
		    defined(base, pos))
			n = add_base(bases, n, base, strlen(base), pos);
	}
	return n;
}

int define(const char *word, const run_files *files, const hide_set *hidden,
           output *out)
{
	char w[LINE_SIZE], rest[DEFS_LINE];
	base_form bases[DEFS_BASES];
	size_t len = strlen(word);
	for (size_t i = 0; i <= len; i++)
		w[i] = (char)lower(word[i]);
	defs_file d;
	int opened = open_defs(&d, files);
	if (opened == 0)
		fprintf(stderr,
		        "wordmill: no definitions file: cannot open %s, "
		        "nor the installed one\n",
		        files->defs[0]);
	if (opened <= 0)
		return 1;
	d.out = out;
	if (len && len < WORD_SIZE && strspn(w, vchars) == len &&
	    !is_hidden(hidden, w, len)) {
		int n = base_forms(&d, w, len, bases);
		for (int i = 0; i < n; i++)
			if (defs_find(&d, bases[i].word, rest))
				print_senses(&d, bases[i].word, rest, bases[i].pos,
				             hidden != NULL);
	}
	close(d.fd);
	return 0;
}

int hide_marked(hide_set *h, const run_files *files)
{
	defs_file d;
	int opened = open_defs(&d, files);
	if (opened <= 0)
		return opened == 0;
	// The header bounds the part; it is read whole, and used only when
	// every line of it is a word.
	uint32_t len = d.part[HIDDEN_LEN];
	char *buf = (char *)xrealloc(NULL, len + 1);
	int ok = defs_read(&d, d.part[HIDDEN_AT], buf, len) == len &&
	         defs_hidden_ok(buf, len);
	if (!ok)
		fprintf(stderr,
		        "wordmill: cannot use the definitions file %s: its hidden "
		        "words are not one a line\n",
		        d.path);
	for (size_t start = 0, i = 0; ok && i < len; i++) {
		if (buf[i] == '\n') {
			hide_word(h, buf + start, i - start);
			start = i + 1;
		}
	}
	free(buf);
	close(d.fd);
	return ok;
}
