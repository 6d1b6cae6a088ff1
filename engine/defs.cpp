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

#include "output.h"

enum {
	DEFS_HEAD = 48,   // bytes of the header
	DEFS_LINE = 512,  // bytes read for one line, more than any holds
	DEFS_SCAN = 4096, // a range this short is read whole and scanned
	DEFS_BASES = 8,   // base forms printed at most
	DEFS_CODES = 128  // code words of the glosses
};

// The places and lengths of the header, in its order.
enum {
	WORDS_AT,
	WORDS_LEN,
	INDEX_AT,
	GLOSSES,
	TEXT_AT,
	TEXT_LEN,
	HIDDEN_AT,
	HIDDEN_LEN,
	CODES_AT,
	CODES_LEN,
	DEFS_PARTS
};

struct defs_file {
	int fd;                     // open, or -1
	uint32_t part[DEFS_PARTS];  // the header's numbers
	char codes[DEFS_CODES][32]; // the code words, once read
	int codes_read;             // whether they are
	output *out;                // where -D writes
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

static uint32_t le32(const char *p)
{
	const unsigned char *u = (const unsigned char *)p;
	return u[0] | u[1] << 8 | u[2] << 16 | (uint32_t)u[3] << 24;
}

// Opens the first definitions file of the places the run's files name; 0
// when there is none. One that is not a definitions file is skipped with a
// line.
static int open_defs(defs_file *d, const run_files *files)
{
	const char(*path)[PATH_SIZE] = files->defs;
	memset(d, 0, sizeof *d);
	d->fd = -1;
	for (int i = 0; i < files->defs_count && d->fd < 0; i++) {
		d->fd = open(path[i], O_RDONLY | O_NONBLOCK | O_NOCTTY);
		if (d->fd < 0)
			continue;
		char head[DEFS_HEAD];
		struct stat st;
		if (fstat(d->fd, &st) != 0 || !S_ISREG(st.st_mode) ||
		    defs_read(d, 0, head, sizeof head) != sizeof head ||
		    memcmp(head, "WMDEFS1\n", 8) != 0) {
			fprintf(stderr, "wordmill: %s is no definitions file, skipped\n",
			        path[i]);
			close(d->fd);
			d->fd = -1;
			continue;
		}
		for (int k = 0; k < DEFS_PARTS; k++)
			d->part[k] = le32(head + 8 + 4 * k);
	}
	return d->fd >= 0;
}

// Compares word with the key that starts line, up to its tab.
static int key_order(const char *word, const char *line)
{
	size_t n = strcspn(line, "\t\n");
	int order = strncmp(word, line, n);
	return order ? order : word[n] != '\0';
}

// Finds the line of word and copies what follows its key ("bases<TAB>
// senses") to out, DEFS_LINE bytes. 0 when the file has no such line.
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

// Whether the senses of a line's rest ("bases<TAB>senses") hold part of
// speech pos.
static int has_pos(const char *rest, int pos)
{
	const char *senses = strchr(rest, '\t');
	return senses && strchr(senses, pos) != NULL;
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
	char at[8], text[DEFS_LINE], line[DEFS_LINE * 8];
	if (g >= d->part[GLOSSES] ||
	    defs_read(d, d->part[INDEX_AT] + 4 * g, at, 8) != 8)
		return;
	uint32_t start = le32(at), end = le32(at + 4);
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

// Prints base form word and then its senses, from the rest of its line.
static void print_senses(defs_file *d, const char *word, const char *rest)
{
	const char *p = strchr(rest, '\t');
	if (!p || !p[1])
		return;
	char head[WORD_SIZE + 2];
	int n = snprintf(head, sizeof head, "%s\n", word);
	out_line(d->out, head, (size_t)n);
	p++;
	// "1415 nnv7": the glosses met first here from 1415 on, v7 an earlier one.
	char *end;
	uint32_t next = 0;
	if (*p >= '0' && *p <= '9') {
		next = (uint32_t)strtoul(p, &end, 10);
		p = end + (*end == ' ');
	}
	while (*p >= 'a' && *p <= 'z') {
		int pos = *p++;
		if (*p >= '0' && *p <= '9') {
			print_gloss(d, pos, (uint32_t)strtoul(p, &end, 10));
			p = end;
		} else {
			print_gloss(d, pos, next++);
		}
	}
}

// WordNet's detachment rules, as tools/mkdefs applies them: the part of
// speech the base must have senses of, an ending, and what replaces it.
struct morph_rule {
	int pos;
	const char *ending, *base;
};
static const morph_rule morph_rules[] = {
    {'n', "s", ""},      {'n', "ses", "s"},   {'n', "xes", "x"},
    {'n', "zes", "z"},   {'n', "ches", "ch"}, {'n', "shes", "sh"},
    {'n', "men", "man"}, {'n', "ies", "y"},   {'v', "s", ""},
    {'v', "ies", "y"},   {'v', "es", "e"},    {'v', "es", ""},
    {'v', "ed", "e"},    {'v', "ed", ""},     {'v', "ing", "e"},
    {'v', "ing", ""},    {'a', "er", ""},     {'a', "est", ""},
    {'a', "er", "e"},    {'a', "est", "e"},
};

// The base forms of w, len letters: itself when a lemma, the bases its
// exception line gives it, then those of the suffix rules. Returns how many.
static int base_forms(const defs_file *d, const char *w, size_t len,
                      char bases[DEFS_BASES][WORD_SIZE])
{
	char rest[DEFS_LINE];
	int n = 0;
	auto add = [&](const char *b, size_t blen) {
		for (int i = 0; i < n; i++)
			if (strlen(bases[i]) == blen && !strncmp(bases[i], b, blen))
				return;
		if (n < DEFS_BASES && blen < WORD_SIZE)
			snprintf(bases[n++], WORD_SIZE, "%.*s", (int)blen, b);
	};
	if (defs_find(d, w, rest)) {
		const char *senses = strchr(rest, '\t');
		if (senses && senses[1])
			add(w, len);
		for (const char *b = rest; *b && *b != '\t';) {
			size_t blen = strcspn(b, " \t");
			add(b, blen);
			b += blen + (b[blen] == ' ');
		}
	}
	for (const morph_rule &r : morph_rules) {
		size_t e = strlen(r.ending);
		if (len <= e || strcmp(w + len - e, r.ending) != 0)
			continue;
		char b[WORD_SIZE + 4];
		snprintf(b, sizeof b, "%.*s%s", (int)(len - e), w, r.base);
		if (defs_find(d, b, rest) && has_pos(rest, r.pos))
			add(b, strlen(b));
	}
	return n;
}

int define(const char *word, const run_files *files, const hide_set *hidden,
           output *out)
{
	char w[LINE_SIZE], rest[DEFS_LINE], bases[DEFS_BASES][WORD_SIZE];
	size_t len = strlen(word);
	for (size_t i = 0; i <= len; i++)
		w[i] = (char)lower(word[i]);
	defs_file d;
	if (!open_defs(&d, files)) {
		fprintf(stderr,
		        "wordmill: no definitions file: cannot open %s, "
		        "nor the installed one\n",
		        files->defs[0]);
		return 1;
	}
	d.out = out;
	if (len && len < WORD_SIZE && strspn(w, vchars) == len &&
	    !is_hidden(hidden, w, len)) {
		int n = base_forms(&d, w, len, bases);
		for (int i = 0; i < n; i++)
			if (defs_find(&d, bases[i], rest))
				print_senses(&d, bases[i], rest);
	}
	close(d.fd);
	return 0;
}

void hide_marked(hide_set *h, const run_files *files)
{
	defs_file d;
	if (!open_defs(&d, files))
		return;
	char buf[DEFS_SCAN];
	uint32_t from = d.part[HIDDEN_AT], left = d.part[HIDDEN_LEN];
	size_t held = 0;
	while (left) {
		size_t want = sizeof buf - held < left ? sizeof buf - held : left;
		size_t got = defs_read(&d, from, buf + held, want);
		if (!got)
			break;
		from += (uint32_t)got;
		left -= (uint32_t)got;
		size_t end = held + got, start = 0;
		for (size_t i = 0; i < end; i++) {
			if (buf[i] == '\n') {
				hide_word(h, buf + start, i - start);
				start = i + 1;
			}
		}
		held = end - start;
		if (held == sizeof buf) // no word is that long
			held = 0;
		memmove(buf, buf + start, held);
	}
	close(d.fd);
}
