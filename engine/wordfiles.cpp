// Word files: opening them, reading their entries as the load plan says,
// and merging the supplementary words into their sorted places.
#include "wordfiles.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lines.h"
#include "scan.h"
#include "sieve.h"

// Whether a line holds an entry of a list the search reads, and one that -n
// keeps: a table holds the test of vchars, since this runs for every line.
static int wanted_line(const load_plan *plan, const char *line)
{
	return plan->wanted_by[(unsigned char)line[0]];
}

// Reads the entry of a wanted line in place: its first letter lowered, its
// word ended, its capital and score set. Returns the word's length, or -1
// when the plan does not keep it.
__attribute__((always_inline)) static inline int
read_entry(const load_plan *plan, char *line, size_t len, char *blank,
           int merged_later, int *capital, int *score)
{
	*capital = line[0] <= 'Z';
	line[0] = (char)lower(line[0]);
	// The word runs up to the first blank, the score after it.
	*score = 0;
	if (blank) {
		*score = read_int(blank + 1);
		*blank = '\0';
		len = (size_t)(blank - line);
	}
	if (len >= WORD_SIZE) // too long for text: skipped
		return -1;
	if (len < plan->min_len) // -m leaves it out
		return -1;
	if (is_hidden(plan->hide, line, len)) // -H leaves it out
		return -1;
	if (!worth_keeping(plan, line[0] - 'a', line, len, merged_later))
		return -1;
	return (int)len;
}

// The entry of a wanted line in a new record; NULL when the plan does not
// keep it.
__attribute__((always_inline)) static inline word_rec *
line_rec(const load_plan *plan, rec_pool *pool, char *line, size_t len,
         char *blank, int merged_later)
{
	int capital, score;
	int n = read_entry(plan, line, len, blank, merged_later, &capital, &score);
	if (n < 0)
		return NULL;
	word_rec *rec = get_rec(pool);
	rec->capital = capital;
	rec->score = score;
	memcpy(rec->text, line, (size_t)n + 1);
	return rec;
}

// Reads the supplementary file first, so that the plan learns which lists
// take merged words; returns its records in file order, linked by next.
static word_rec *read_supplement(FILE *f, const char *name, load_plan *plan,
                                 rec_pool *pool)
{
	word_rec *first = NULL, **link = &first;
	read_lines(f, name, [&](char *line, size_t len, char *blank) {
		if (!wanted_line(plan, line))
			return;
		word_rec *rec = line_rec(plan, pool, line, len, blank, 1);
		if (!rec)
			return;
		plan->merged_into[rec->text[0] - 'a'] = 1;
		*link = rec;
		link = &rec->next;
	});
	return first;
}

// Whether the entries of the wanted lists come in list order in the file
// (their lowered first letters never fall), so that the lines a look-up
// keeps may be written as they are read: a first reading of the file,
// which is then wound back. Only a regular file can be read twice.
static int in_list_order(FILE *f)
{
	struct stat st;
	if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))
		return 0;
	enum { BLOCK = 1 << 16 };
	char *buf = (char *)xrealloc(NULL, BLOCK + 2 + SCAN_SLACK);
	int last = 'a', ordered = 1;
	int line_start = 1; // the next block begins a line
	for (size_t got; ordered && (got = fread(buf, 1, BLOCK, f)) > 0;) {
		char *p = buf, *end = buf + got;
		end[0] = '\n';
		end[1] = '\0';
		if (!line_start)
			p = next_newline(p, end) + 1;
		if (p < end)
			ordered = lines_in_order(p, end, &last);
		line_start = end[-1] == '\n';
	}
	ordered = ordered && !ferror(f);
	free(buf);
	rewind(f);
	return ordered;
}

// Whether the lines kept are written as read: a look-up in list order
// whose lists take no merged word, which reads one list or a file in list
// order. A mask that fits few lines holds them instead, at less cost than
// the look at the order.
static int stream_lines(FILE *f, const load_plan *plan, const line_sieve *s)
{
	if (!plan->streamable)
		return 0;
	int lists = 0;
	for (int i = 0; i < 26; i++) {
		if (plan->wanted[i] && plan->merged_into[i])
			return 0;
		lists += plan->wanted[i];
	}
	if (lists <= 1)
		return 1;
	if (s->on && s->rare >= 0 && s->rare_cost < SPARSE_COST)
		return 0;
	return in_list_order(f);
}

// Whether each list's text holds its lines coded for sorting by length.
static void code_lists(word_lists *lists, int by_length)
{
	for (int i = 0; i < 26; i++)
		lists->as_text[i].coded = by_length;
}

// Appends the words of the main file in file order: no sorting, repeats
// kept. Or, when the plan streams, writes the lines kept to out as read.
static void init_from_dictionary(FILE *f, const char *name,
                                 const load_plan *given, word_lists *lists,
                                 output *out)
{
	// A copy of its own, which the compiler knows no line's bytes overwrite:
	// its fields need not be read again for every line.
	const load_plan own = *given, *plan = &own;
	line_sieve sieve;
	plan_sieve(&sieve, plan);
	const int stream = stream_lines(f, plan, &sieve);
	word_rec *tail[26] = {};
	auto append = [&](char *line, size_t len, char *blank)
	    __attribute__((always_inline))
	{
		if (!wanted_line(plan, line))
			return;
		if (plan->text && !plan->merged_into[lower(line[0]) - 'a']) {
			text_list *t = &lists->as_text[lower(line[0]) - 'a'];
			if (plan->keeps_all && !blank && len < WORD_SIZE &&
			    line[0] >= 'a') {
				// A word alone, in lower case: the line it prints.
				if (len < plan->min_len)
					return;
				if (stream) {
					line[len] = '\n'; // where the line stops: read already
					out_line(out, line, len + 1);
				} else {
					add_line(t, line, len);
				}
				return;
			}
			int capital, score;
			int n = read_entry(plan, line, len, blank, 0, &capital, &score);
			if (n < 0)
				return;
			if (stream) {
				char printed[WORD_SIZE + 3];
				char *end =
				    format_word(printed, line, (size_t)n, capital, score, '\n');
				out_line(out, printed, (size_t)(end - printed));
			} else {
				add_text(t, line, (size_t)n, capital, score);
			}
			return;
		}
		word_rec *rec = line_rec(plan, &lists->pool, line, len, blank, 0);
		if (!rec)
			return;
		int i = rec->text[0] - 'a';
		if (tail[i])
			tail[i]->next = rec;
		else
			lists->head[i] = rec;
		tail[i] = rec;
	};
	code_lists(lists, plan->by_length);
	read_lines(f, name, append, sieve.on ? &sieve : NULL);
}

// A supplementary word, and its place in the file.
struct supp_word {
	word_rec *rec; // its record
	int order;     // its line's rank in the file
};

// By list, then byte order of text, then file order.
static int supp_order(const void *a, const void *b)
{
	const supp_word *x = (const supp_word *)a, *y = (const supp_word *)b;
	if (x->rec->text[0] != y->rec->text[0])
		return x->rec->text[0] < y->rec->text[0] ? -1 : 1;
	int order = strcmp(x->rec->text, y->rec->text);
	return order ? order : x->order - y->order;
}

// Links the supplementary words of from up to end that sort before stop
// (all of them when stop is NULL) in after link, in order: a word equal to
// the one before it is given back. Returns the new link.
static word_rec **put_supp(supp_word **from, const supp_word *end,
                           const char *stop, word_rec **link, word_rec **last,
                           rec_pool *pool)
{
	for (; *from < end && (!stop || strcmp((*from)->rec->text, stop) < 0);
	     (*from)++) {
		word_rec *rec = (*from)->rec;
		if (*last && strcmp((*last)->text, rec->text) == 0) {
			free_rec(pool, rec);
			continue;
		}
		*link = rec;
		link = &rec->next;
		*last = rec;
	}
	return link;
}

// Merges the supplementary words, in file order, into their sorted places:
// each goes just before the first word of its list that sorts after it,
// and is dropped when an equal word comes before that point. That first
// greater word is always one greater than every word before it (a running
// greatest word of the list), so an equal word before it can only be such a
// word itself, and each merged word becomes one. So the words sorted, a
// repeat dropped in favour of the first in the file, go in one walk of the
// list: those below each running greatest word just before it, those equal
// to it dropped, the rest at the end. Sorting makes it n log n where one
// insert after the other walked the list for each word.
static void add_to_dictionary(word_rec *supp, word_lists *lists)
{
	size_t n = 0;
	for (const word_rec *r = supp; r; r = r->next)
		n++;
	if (!n)
		return;
	supp_word *words = (supp_word *)xrealloc(NULL, n * sizeof *words);
	n = 0;
	for (word_rec *r = supp; r; r = r->next, n++) {
		words[n].rec = r;
		words[n].order = (int)n;
	}
	qsort(words, n, sizeof *words, supp_order);
	for (supp_word *from = words, *end = words + n; from < end;) {
		int i = from->rec->text[0] - 'a';
		supp_word *stop = from;
		while (stop < end && stop->rec->text[0] == from->rec->text[0])
			stop++;
		word_rec *list = lists->head[i], *merged = NULL, **link = &merged;
		word_rec *last = NULL;       // the last merged word
		const char *greatest = NULL; // the list's greatest word so far
		while (list) {
			word_rec *r = list;
			list = r->next;
			if (!greatest || strcmp(r->text, greatest) > 0) {
				link =
				    put_supp(&from, stop, r->text, link, &last, &lists->pool);
				for (; from < stop && strcmp(from->rec->text, r->text) == 0;
				     from++)
					free_rec(&lists->pool, from->rec);
				greatest = r->text;
			}
			*link = r;
			link = &r->next;
		}
		link = put_supp(&from, stop, NULL, link, &last, &lists->pool);
		*link = NULL;
		lists->head[i] = merged;
	}
	free(words);
}

// Without any word file every search would answer nothing, as if no word
// fitted: says where the files were looked for.
static void say_none(const places *at, const char *run, const char *data)
{
	char cwd[PATH_MAX];
	fprintf(stderr, "wordmill: no word file: cannot open %s or %s in %s",
	        at->dict, at->supp,
	        getcwd(cwd, sizeof cwd) ? cwd : "the current folder");
	if (run)
		fprintf(stderr,
		        ", nor %s/.dictionary/DICTIONARY or "
		        "%s/.dictionary/SUPP",
		        run, run);
	if (data)
		fprintf(stderr, ", nor %s/DICTIONARY", data);
	fputc('\n', stderr);
}

int open_word_files(const run_files *found, const places *at, word_files *files)
{
	files->main = files->supp = NULL;
	files->main_name = found->main;
	files->supp_name = found->supp;
	if (found->has_main && !(files->main = open_word_file(found->main)))
		return 0;
	if (found->has_supp && !(files->supp = open_word_file(found->supp))) {
		if (files->main)
			fclose(files->main);
		return 0;
	}
	if (!found->has_main && !found->has_supp)
		say_none(at, found->run[0] ? found->run : NULL,
		         found->data[0] ? found->data : NULL);
	return found->has_main || found->has_supp;
}

void load_word_files(word_files *files, load_plan *plan, word_lists *lists,
                     output *out)
{
	word_rec *supp = NULL;
	if (files->supp)
		supp =
		    read_supplement(files->supp, files->supp_name, plan, &lists->pool);
	if (files->main)
		init_from_dictionary(files->main, files->main_name, plan, lists, out);
	add_to_dictionary(supp, lists);
}
