/*
** wordmill: the dictionary engine.
**
** One run answers one search and ends:
**
**     wordmill -l <mask>               words that fit a mask of letters, "+"
**                                      (one character) and "*" (any run)
**     wordmill -s <letters> [<mask>]   words spelled from some of the letters
**     wordmill -a <letters> [<count>]  sets of at most <count> words that use
**                                      up exactly the letters
**
** Every run loads "./.dictionary/DICTIONARY" in file order and merges
** "./.dictionary/SUPP" in sorted place into 26 first-letter lists, then
** streams its results to standard output one line at a time, flushing each
** line so that a reader on a pipe sees it at once: the front end kills a run
** whenever the player starts another search.
**
** A run that answers its question ends with status 0, found words or not.
** One that cannot ends with status 1 and says why: on standard error for a
** bad command line, no word file or output it could not write, and on
** standard output (where the front end shows it) for a mask or a letter
** sequence it refuses.
**
** The code is plain procedures over global tables, in the order a run uses
** them: records and their pool, loading, the pattern look-up, the letter-bag
** test, the anagram search, the sequence search, and finally main with the
** plan of what a run keeps while it loads.
*/
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum {
    LINE_SIZE = 120, /* operand, line and scratch buffers: 119 characters */
    WORD_SIZE = 30,  /* a word's text and its printing copy: 29 characters */
    LINE_KEEP = 1024 /* bytes of a word-file line that count: the word, and
                        room to spare for its score */
};

/* One dictionary word. The first letter of text is always lower case;
** capital remembers that the file wrote it in upper case. */
struct word_rec {
    int capital;
    int score;
    char text[WORD_SIZE];
    word_rec *next;
};

static word_rec *head[26]; /* first-letter lists, a to z */
static char dict[LINE_SIZE] = "./.dictionary/DICTIONARY";
static int line_flush = 1; /* flush every result line (see main) */
static char sdict[LINE_SIZE] = "./.dictionary/SUPP";
static const char vchars[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

/* Case changes of the POSIX locale: only A to Z and a to z change. Written
** out so that bytes above 127 never reach the <ctype.h> tables. */
static int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
static int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

/* Every allocation goes through here: a run that cannot get memory says so
** once and stops, rather than printing a partial answer as if complete. */
static void *xrealloc(void *old, size_t size)
{
    void *p = realloc(old, size);
    if (!p) {
        fputs("wordmill: out of memory\n", stderr);
        exit(1);
    }
    return p;
}

/* Reads a decimal number the way atoi does (leading white space, a sign,
** digits up to the first other character, 0 without digits), but holds the
** result inside the range of an int instead of overflowing. */
static int read_int(const char *s)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        s++;
    int negative = 0;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        if (v <= INT_MAX)
            v = v * 10 + (*s - '0');
    if (negative)
        return v > -(long long)INT_MIN ? INT_MIN : (int)-v;
    return v > INT_MAX ? INT_MAX : (int)v;
}

/*
** Records come from blocks of many at a time: one allocation per word would
** cost more than the word itself. A record that add_entry rejects goes back
** on a spare list and is handed out again first. Everything is given back
** only when main starts over, so a run keeps its records to the end.
*/
enum { RECS_PER_BLOCK = 8192 };

struct rec_block {
    rec_block *older;
    word_rec recs[RECS_PER_BLOCK];
};

static rec_block *rec_blocks;
static int rec_block_used;
static word_rec *rec_spare;

static void release_records(void)
{
    while (rec_blocks) {
        rec_block *b = rec_blocks;
        rec_blocks = b->older;
        free(b);
    }
    rec_block_used = 0;
    rec_spare = NULL;
}

static word_rec *get_rec(void)
{
    word_rec *rec;
    if (rec_spare) {
        rec = rec_spare;
        rec_spare = rec->next;
    } else {
        if (!rec_blocks || rec_block_used == RECS_PER_BLOCK) {
            rec_block *b = (rec_block *)xrealloc(NULL, sizeof *b);
            b->older = rec_blocks;
            rec_blocks = b;
            rec_block_used = 0;
        }
        rec = &rec_blocks->recs[rec_block_used++];
    }
    rec->capital = 0;
    rec->score = 0;
    rec->text[0] = '\0';
    rec->next = NULL;
    return rec;
}

static void put_rec(word_rec *rec)
{
    rec->next = rec_spare;
    rec_spare = rec;
}

/* Sorted insert by byte order of text (strcmp compares unsigned bytes). A
** record whose text is already met before its place is dropped: the one in
** the list keeps its capital and score. The walk stops at the first record
** that sorts after rec, sorted list or not. Returns the new first record. */
static word_rec *add_entry(word_rec *list, word_rec *rec)
{
    word_rec **link = &list;
    while (*link) {
        int order = strcmp((*link)->text, rec->text);
        if (order == 0) {
            put_rec(rec);
            return list;
        }
        if (order > 0)
            break;
        link = &(*link)->next;
    }
    rec->next = *link;
    *link = rec;
    return list;
}

/* ------------------------------------------------------------------------
** Word files
*/

/* Opens a word file, or returns NULL: silently when there is none, with one
** line on standard error when it is not a regular file. A FIFO would block
** the open until a writer came, and a device or a FIFO could feed the run
** without end; the open itself never waits. */
static FILE *open_word_file(const char *path)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return NULL;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fprintf(stderr, "wordmill: %s is not a regular file, skipped\n", path);
        close(fd);
        return NULL;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}

/* Where the line from p to eol (its newline, or the end of the file) stops
** counting: a carriage return just before eol is the line end of another
** system, a NUL byte ends the line as it ends any C string (nul is the
** first one from p, or lies past eol), and of a longer line only the first
** LINE_KEEP bytes count. */
static char *line_stop(char *p, char *eol, char *nul)
{
    if (eol > p && eol[-1] == '\r')
        eol--;
    if (nul < eol)
        eol = nul;
    return eol - p > LINE_KEEP ? p + LINE_KEEP : eol;
}

/* Calls take(line, len, blank) for every line of the file f and closes it;
** the line is NUL-terminated where it stops counting (see line_stop), len
** is its length and blank its first blank or NULL. A line is one line
** however long it is, so a long line never turns into several bogus
** entries, yet the memory stays one block whatever the file holds: of a
** line longer than LINE_KEEP the rest up to its newline is skipped unkept.
** Loading is most of the time of a run, so the file is read in large
** blocks, and the next NUL and the next blank of a block are each looked
** for once rather than once a line: most lines have neither. With a
** needle, lines that do not hold it are passed over unseen (see "What a
** run keeps"). */
template <class Take>
static void read_lines(FILE *f, Take take, const char *needle = NULL)
{
    enum { BLOCK = 1 << 16 };
    size_t needle_len = needle ? strlen(needle) : 0;
    size_t held = 0;  /* bytes of an unfinished line at the start of buf */
    int skipping = 0; /* in the unkept rest of a long line */
    char *buf = (char *)xrealloc(NULL, BLOCK + 1);
    for (;;) {
        size_t got = fread(buf + held, 1, BLOCK - held, f);
        char *p = buf, *end = buf + held + got, *nl;
        if (skipping) { /* then nothing is held */
            nl = (char *)memchr(p, '\n', got);
            if (!nl && got)
                continue;
            if (!nl)
                break;
            p = nl + 1;
            skipping = 0;
        }
        char *nul = NULL, *blank = NULL; /* the next ones in the block */
        for (;;) {
            if (needle_len) {
                char *hit = (char *)memmem(p, (size_t)(end - p), needle, needle_len);
                if (!hit)
                    hit = end; /* then only an unfinished line is kept */
                while (hit > p && hit[-1] != '\n')
                    hit--;
                p = hit;
            }
            nl = (char *)memchr(p, '\n', (size_t)(end - p));
            if (!nl)
                break;
            if (!nul || nul < p) {
                nul = (char *)memchr(p, '\0', (size_t)(end - p));
                if (!nul)
                    nul = end;
            }
            if (!blank || blank < p) {
                blank = (char *)memchr(p, ' ', (size_t)(end - p));
                if (!blank)
                    blank = end;
            }
            char *stop = line_stop(p, nl, nul);
            *stop = '\0';
            take(p, (size_t)(stop - p), blank < stop ? blank : NULL);
            p = nl + 1;
        }
        held = (size_t)(end - p);
        /* The last line of a file need not end with a newline; a line that
        ** has already passed LINE_KEEP is taken now, and its rest skipped. */
        if (held && (got ? held > LINE_KEEP : !ferror(f))) {
            char *stop = (char *)memchr(p, '\0', held);
            stop = line_stop(p, end, stop ? stop : end);
            *stop = '\0';
            take(p, (size_t)(stop - p), (char *)memchr(p, ' ', (size_t)(stop - p)));
            skipping = got != 0;
            held = 0;
        }
        if (got == 0)
            break;
        memmove(buf, p, held);
    }
    free(buf);
    fclose(f);
}

/* Which lists the run reads, and whether it needs a record of list with this
** word; see "What a run keeps" below. */
static int wanted[26];
static int merged_into[26]; /* lists that take supplementary words */
static int worth_keeping(int list, const char *word, size_t len, int merged_later);
static const char *needle_of_main(void);

/* One line into a new record; NULL when the line holds no entry, or an
** entry the run has no use for. */
static word_rec *line_rec(char *line, size_t len, char *blank, int merged_later)
{
    /* Same test as looking the character up in vchars, without a call:
    ** this runs once for every line of the dictionary. */
    int first = (unsigned char)line[0];
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')))
        return NULL;
    if (!wanted[lower(first) - 'a'])
        return NULL;
    int capital = 0;
    if (first <= 'Z') {
        line[0] = (char)lower(first);
        capital = 1;
    }
    /* The word runs up to the first blank or the end of the line. */
    int score = 0;
    if (blank) {
        score = read_int(blank + 1);
        *blank = '\0';
        len = (size_t)(blank - line);
    }
    if (len >= WORD_SIZE) /* does not fit text: skip the line */
        return NULL;
    if (!worth_keeping(line[0] - 'a', line, len, merged_later))
        return NULL;
    word_rec *rec = get_rec();
    rec->capital = capital;
    rec->score = score;
    memcpy(rec->text, line, len + 1);
    return rec;
}

/* Reads the supplementary file, before the main one, so that the plan knows
** which lists take merged words; returns its records in file order, linked
** by next, for add_to_dictionary. */
static word_rec *read_supplement(FILE *f)
{
    word_rec *first = NULL, **link = &first;
    read_lines(f, [&](char *line, size_t len, char *blank) {
        word_rec *rec = line_rec(line, len, blank, 1);
        if (!rec)
            return;
        merged_into[rec->text[0] - 'a'] = 1;
        *link = rec;
        link = &rec->next;
    });
    return first;
}

static void append_line(char *line, size_t len, char *blank, word_rec **tail)
{
    word_rec *rec = line_rec(line, len, blank, 0);
    if (!rec)
        return;
    int i = rec->text[0] - 'a';
    if (tail[i])
        tail[i]->next = rec;
    else
        head[i] = rec;
    tail[i] = rec;
}

/* Appends the words of the main file in file order: no sorting, repeats kept. */
static void init_from_dictionary(FILE *f)
{
    word_rec *tail[26] = {};
    read_lines(
        f, [&](char *line, size_t len, char *blank) { append_line(line, len, blank, tail); },
        needle_of_main());
}

/* Merges the supplementary words, in file order, into their sorted places. */
static void add_to_dictionary(word_rec *supp)
{
    while (supp) {
        word_rec *rec = supp;
        supp = supp->next;
        int i = rec->text[0] - 'a';
        head[i] = add_entry(head[i], rec);
    }
}

/* Writes one found word: capital restored, in angle brackets when scored. */
static void print_word(const word_rec *r)
{
    char word[WORD_SIZE];
    strcpy(word, r->text);
    if (r->capital)
        word[0] = (char)upper(word[0]);
    if (r->score > 0)
        printf("<%s>\n", word);
    else
        printf("%s\n", word);
    if (line_flush)
        fflush(stdout);
}

/* ------------------------------------------------------------------------
** Pattern look-up (-l)
*/

/* Lowers the mask in place and moves each "*" behind a "+" that follows it
** (both forms fit the same words), up to the first character outside the
** mask set.
** Returns the position of that character, or -1 when there is none. */
static int shape_mask(char *mask)
{
    static const char vmask[] = "abcdefghijklmnopqrstuvwxyz+*";
    int len = (int)strlen(mask);
    for (int i = 0; i < len; i++) {
        mask[i] = (char)lower(mask[i]);
        if (!strchr(vmask, mask[i]))
            return i;
        if (mask[i] == '*' && mask[i + 1] == '+') {
            mask[i] = '+';
            mask[i + 1] = '*';
        }
    }
    return -1;
}

/* 0 when the mask is valid, shaped for match; 1 after the message. */
static int check_mask(char *mask)
{
    int bad = shape_mask(mask);
    if (bad < 0)
        return 0;
    printf("Invalid character (%c) in mask\n", mask[bad]);
    return 1;
}

static int same(const char *a, const char *b, size_t n)
{
    for (size_t k = 0; k < n; k++)
        if (a[k] != b[k])
            return 0;
    return 1;
}

/* 1 when word fits the checked mask: "+" takes one character, "*" any run.
** Each "*" first takes nothing; when the rest of the mask fails, the last
** "*" met takes one character more and the rest is tried again. An earlier
** "*" never needs to take more, since whatever it would take the last one
** can take as well, so a word is tried at most once per position of the
** last "*": little for words of 29 characters, and no recursion. Plain
** loops rather than library calls, since this runs for every word of a
** list (and while loading, see "What a run keeps"). */
static int match(const char *word, const char *mask)
{
    const char *star = NULL, *star_word = NULL; /* after the last "*" met */
    while (*word) {
        if (*mask == '*') {
            while (*mask == '*')
                mask++;
            if (!*mask)
                return 1; /* a final "*" takes whatever is left */
            star = mask;
            star_word = word;
        } else if (*mask && (*mask == '+' || *mask == *word)) {
            mask++;
            word++;
        } else if (star) {
            mask = star;
            word = ++star_word;
        } else {
            return 0;
        }
    }
    while (*mask == '*')
        mask++;
    return *mask == '\0';
}

static void list_entry(const word_rec *rec, const char *mask)
{
    for (; rec; rec = rec->next)
        if (match(rec->text, mask))
            print_word(rec);
}

/* 1 after an invalid mask's message, else 0. */
static int list_word(char *mask)
{
    int invalid = check_mask(mask);
    if (!*mask)
        strcpy(mask, "*");
    if (invalid)
        return 1;
    if (mask[0] >= 'a' && mask[0] <= 'z') {
        list_entry(head[mask[0] - 'a'], mask);
    } else {
        for (int i = 0; i < 26; i++)
            list_entry(head[i], mask);
    }
    return 0;
}

/* ------------------------------------------------------------------------
** Letter bags
*/

/* 1 when word can be spelled with the characters of letters, each used at
** most once; rest then gets the unused ones in their order, blanks left
** out. Byte for byte: case counts, and so does any other character. */
static int in_word(const char *letters, const char *word, char *rest)
{
    char work[LINE_SIZE];
    size_t n = strlen(letters);
    if (strlen(word) > n || n >= LINE_SIZE)
        return 0;
    memcpy(work, letters, n + 1);
    for (const char *p = word; *p; p++) {
        char *at = strchr(work, *p);
        if (!at)
            return 0;
        *at = ' ';
    }
    for (const char *q = work; *q; q++)
        if (*q != ' ')
            *rest++ = *q;
    *rest = '\0';
    return 1;
}

/* The same question as in_word asked of counts, for a whole list at a time:
** it rejects the many words that fail without copying the letters. */
struct letter_bag {
    unsigned char count[256];
};

static void fill_bag(letter_bag *bag, const char *letters)
{
    memset(bag, 0, sizeof *bag);
    for (const unsigned char *p = (const unsigned char *)letters; *p; p++)
        if (*p != ' ')
            bag->count[*p]++;
}

static int bag_holds(const letter_bag *bag, const char *word)
{
    letter_bag left = *bag;
    for (const unsigned char *p = (const unsigned char *)word; *p; p++)
        if (left.count[*p]-- == 0)
            return 0;
    return 1;
}

/* ------------------------------------------------------------------------
** Anagram search (-a)
**
** The result is fixed by a plain depth-first walk: the candidates (the
** words that fit the letters, one record per text, in byte order) are
** chosen in ascending order, a word possibly again, each level trying every
** candidate from the one chosen before it; a line is printed when the words
** use up the letters, and no line holds more than max_words words. The code
** below prints exactly those lines in exactly that order, but keeps it fast:
**
**   - letter counts are packed in machine words, so "does this word fit
**     what is left" and "what is left after it" are one subtraction;
**   - each level passes on only the candidates that fit its letters, so a
**     deeper level never looks at a word an upper one has ruled out;
**   - a word is tried only if the letters left after it can still be used
**     up by the words that remain allowed, none longer than the longest
**     candidate left;
**   - the last allowed word must hold exactly the letters left: it is
**     looked up by its counts instead of searched for.
*/

/* Letter counts packed in K 64-bit words. Each distinct character of the
** letters owns a bit field wide enough for its count, with one guard bit on
** top. The counts left are kept with their guard bits set; subtracting a
** word's counts clears a guard bit exactly when the word needs more of that
** character than remain, and never borrows across fields. */
template <int K> struct packed_bag {
    uint64_t w[K];
};

template <int K>
static bool bag_fits(const packed_bag<K> &left, const packed_bag<K> &need,
                     const packed_bag<K> &guard)
{
    for (int k = 0; k < K; k++)
        if (((left.w[k] - need.w[k]) & guard.w[k]) != guard.w[k])
            return false;
    return true;
}

template <int K>
static packed_bag<K> bag_minus(const packed_bag<K> &left, const packed_bag<K> &need)
{
    packed_bag<K> r;
    for (int k = 0; k < K; k++)
        r.w[k] = left.w[k] - need.w[k];
    return r;
}

template <int K> static uint64_t bag_hash(const packed_bag<K> &b)
{
    uint64_t h = 0;
    for (int k = 0; k < K; k++)
        h = (h ^ b.w[k]) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
}

template <int K>
static bool bag_equal(const packed_bag<K> &a, const packed_bag<K> &b)
{
    for (int k = 0; k < K; k++)
        if (a.w[k] != b.w[k])
            return false;
    return true;
}

/* Where each character's field lies. 119 letters need at most 238 bits of
** fields; packed without splitting a field they fit in 5 words. */
enum { MAX_BAG_WORDS = 5 };

struct bag_layout {
    int words;             /* 64-bit words in use */
    int word_of[256];      /* -1 for a character the letters lack */
    int shift[256];
    uint64_t guard[MAX_BAG_WORDS];
};

static void plan_layout(bag_layout *lay, const letter_bag *counts)
{
    int word = 0, used = 0;
    memset(lay->guard, 0, sizeof lay->guard);
    for (int c = 0; c < 256; c++) {
        lay->word_of[c] = -1;
        if (!counts->count[c])
            continue;
        int bits = 0;
        while (counts->count[c] >> bits)
            bits++;
        if (used + bits + 1 > 64) {
            if (++word == MAX_BAG_WORDS)
                break; /* cannot happen with at most 119 letters */
            used = 0;
        }
        lay->word_of[c] = word;
        lay->shift[c] = used;
        lay->guard[word] |= (uint64_t)1 << (used + bits);
        used += bits + 1;
    }
    lay->words = word + 1;
}

/* Every line is prefix plus "<Word> " pieces: at most 119 letters in at
** most 119 words, three extra characters a word, and the terminator. */
enum { ANAG_LINE_SIZE = (LINE_SIZE - 1) * 4 + 1 };

/* Room before the words for the total as "%-4lld " writes it: at most 20
** characters for a long long, and the blank. */
enum { TOTAL_ROOM = 24 };

/* A candidate as the levels pass it on: its number with a copy of its
** counts and length, so that a level's scan reads one array in order. */
template <int K> struct cand_entry {
    packed_bag<K> need;
    int c;
    int len;
};

/* What all levels of one search share. Candidates are numbered in the order
** of the walk: initial letter first, then position in the candidate list. */
template <int K> struct anag_search {
    int count;                 /* candidates */
    const word_rec **cand;     /* their records */
    packed_bag<K> *need;       /* their letter counts */
    int *len;                  /* their lengths */
    int *same_next;            /* next candidate with equal counts, or -1 */
    int *table;                /* counts hash to first such candidate, or -1 */
    uint64_t table_mask;
    packed_bag<K> guard;
    cand_entry<K> *stack;      /* candidate lists of the levels on the path */
    int stack_used, stack_size;
    char line[TOTAL_ROOM + ANAG_LINE_SIZE]; /* total, then the words so far */
};

/* One level of the walk, received by value. */
template <int K> struct mix_state {
    int lists;            /* in search->stack: the candidates this level may */
    int count;            /* choose, all fitting the letters of the level above */
    packed_bag<K> letters; /* counts of the letters still to use, guards set */
    int letters_left;
    int prefix;           /* length of search->line so far */
    long long total;      /* of the scores; a long long cannot overflow here */
    int depth;
    int max_words;
    anag_search<K> *search;
};

/* Appends candidate c to the line after prefix; returns the new length. */
template <int K> static int put_word(anag_search<K> *s, int prefix, int c)
{
    const word_rec *r = s->cand[c];
    char *p = s->line + TOTAL_ROOM + prefix;
    if (r->score > 0)
        *p++ = '<';
    memcpy(p, r->text, (size_t)s->len[c]);
    if (r->capital)
        *p = (char)upper(*p);
    p += s->len[c];
    if (r->score > 0)
        *p++ = '>';
    *p++ = ' ';
    return (int)(p - (s->line + TOTAL_ROOM));
}

/* Writes the line printf("%-4lld %s\n", total, words) would, in one piece:
** the total goes into the room before the words. Lines can be many, and
** each one is flushed on its own. */
template <int K>
static void print_line(anag_search<K> *s, int end, long long total)
{
    char *words = s->line + TOTAL_ROOM;
    words[end] = '\n';
    char digits[TOTAL_ROOM];
    int n = 0;
    unsigned long long v = total < 0 ? 0ull - (unsigned long long)total : (unsigned long long)total;
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    if (total < 0)
        digits[n++] = '-';
    int width = n < 4 ? 4 : n;
    char *start = words - width - 1;
    for (int i = 0; i < width + 1; i++)
        start[i] = i < n ? digits[n - 1 - i] : ' ';
    fwrite(start, 1, (size_t)(words + end + 1 - start), stdout);
    if (line_flush)
        fflush(stdout);
}

/* The slot of the table that holds the candidates with these counts, or the
** empty slot where they would go. The table is never more than half full. */
template <int K>
static int *count_slot(anag_search<K> *s, const packed_bag<K> &counts)
{
    uint64_t i = bag_hash(counts) & s->table_mask;
    while (s->table[i] >= 0 && !bag_equal(s->need[s->table[i]], counts))
        i = (i + 1) & s->table_mask;
    return &s->table[i];
}

/* The last allowed word: only a candidate with exactly the letters left can
** end the line, so those are looked up by their counts. They come in
** candidate order; the ones before this level's first choice are skipped. */
template <int K> static void last_word(const mix_state<K> &st)
{
    anag_search<K> *s = st.search;
    packed_bag<K> want;
    for (int k = 0; k < K; k++)
        want.w[k] = st.letters.w[k] ^ s->guard.w[k];
    int first = s->stack[st.lists].c;
    for (int c = *count_slot(s, want); c >= 0; c = s->same_next[c]) {
        if (c < first)
            continue;
        int end = put_word(s, st.prefix, c);
        print_line(s, end, st.total + s->cand[c]->score);
    }
}

/* One level: tries, in candidate order, every candidate from the one chosen
** before it on; a word that uses up the letters ends a line, any other word
** goes on to the next level with the letters it leaves. */
template <int K> static void mix(mix_state<K> st)
{
    if (st.depth == st.max_words || st.count == 0)
        return;
    anag_search<K> *s = st.search;
    if (st.depth + 1 == st.max_words) {
        last_word(st);
        return;
    }

    /* This level's own list: those of its candidates that fit its letters. */
    if (s->stack_used + st.count > s->stack_size) {
        s->stack_size = 2 * (s->stack_used + st.count);
        s->stack = (cand_entry<K> *)xrealloc(s->stack, (size_t)s->stack_size * sizeof *s->stack);
    }
    const cand_entry<K> *from = s->stack + st.lists;
    cand_entry<K> *mine = s->stack + s->stack_used;
    int own = s->stack_used, n = 0, longest = 0;
    for (int k = 0; k < st.count; k++) {
        if (bag_fits(st.letters, from[k].need, s->guard)) {
            mine[n++] = from[k];
            if (from[k].len > longest)
                longest = from[k].len;
        }
    }
    s->stack_used = own + n;

    /* Words a line may still take after this level's; a negative limit is
    ** never reached. None of them can be longer than longest. */
    long long more = st.max_words < 0 ? INT_MAX : st.max_words - st.depth - 1;
    for (int k = 0; k < n; k++) {
        /* The stack may move in a deeper level: index it afresh each time. */
        const cand_entry<K> e = s->stack[own + k];
        int c = e.c;
        int left = st.letters_left - e.len;
        if (left > more * longest)
            continue;
        mix_state<K> next = st;
        next.prefix = put_word(s, st.prefix, c);
        next.total = st.total + s->cand[c]->score;
        if (left == 0) {
            print_line(s, next.prefix, next.total);
            continue;
        }
        next.lists = own + k; /* this word again, or a later one */
        next.count = n - k;
        next.letters = bag_minus(st.letters, e.need);
        next.letters_left = left;
        next.depth = st.depth + 1;
        mix(next);
    }
    s->stack_used = own;
}

/* Numbers the candidates in walk order, packs their counts, indexes them by
** counts and runs the walk from the top level. */
template <int K>
static void start_mix(word_rec *const candidates[26], const bag_layout *lay,
                      const letter_bag *counts, int max_words)
{
    anag_search<K> *s = (anag_search<K> *)xrealloc(NULL, sizeof *s);
    int n = 0;
    for (int i = 0; i < 26; i++)
        for (const word_rec *r = candidates[i]; r; r = r->next)
            n++;
    size_t slots = 16;
    while (slots < 2 * (size_t)n)
        slots *= 2;
    s->count = n;
    s->cand = (const word_rec **)xrealloc(NULL, ((size_t)n + 1) * sizeof *s->cand);
    s->need = (packed_bag<K> *)xrealloc(NULL, ((size_t)n + 1) * sizeof *s->need);
    s->len = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
    s->same_next = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
    s->table = (int *)xrealloc(NULL, slots * sizeof(int));
    s->table_mask = slots - 1;
    s->stack_size = n + 1;
    s->stack = (cand_entry<K> *)xrealloc(NULL, (size_t)s->stack_size * sizeof *s->stack);
    s->stack_used = n;
    for (int k = 0; k < K; k++)
        s->guard.w[k] = k < lay->words ? lay->guard[k] : 0;

    int c = 0;
    for (int i = 0; i < 26; i++) {
        for (const word_rec *r = candidates[i]; r; r = r->next, c++) {
            s->cand[c] = r;
            s->len[c] = (int)strlen(r->text);
            memset(&s->need[c], 0, sizeof s->need[c]);
            for (const unsigned char *p = (const unsigned char *)r->text; *p; p++)
                s->need[c].w[lay->word_of[*p]] += (uint64_t)1 << lay->shift[*p];
            s->stack[c].need = s->need[c];
            s->stack[c].c = c;
            s->stack[c].len = s->len[c];
        }
    }
    /* Filled from the last candidate back, so that each chain of equal
    ** counts runs in candidate order. */
    for (size_t i = 0; i < slots; i++)
        s->table[i] = -1;
    for (c = n - 1; c >= 0; c--) {
        int *slot = count_slot(s, s->need[c]);
        s->same_next[c] = *slot;
        *slot = c;
    }

    mix_state<K> st;
    memset(&st.letters, 0, sizeof st.letters);
    st.letters_left = 0;
    for (int b = 0; b < 256; b++) {
        if (!counts->count[b])
            continue;
        st.letters.w[lay->word_of[b]] += (uint64_t)counts->count[b] << lay->shift[b];
        st.letters_left += counts->count[b];
    }
    for (int k = 0; k < K; k++)
        st.letters.w[k] |= s->guard.w[k];
    st.lists = 0;
    st.count = n;
    st.prefix = 0;
    st.total = 0;
    st.depth = 0;
    st.max_words = max_words;
    st.search = s;
    mix(st);

    free(s->stack);
    free(s->table);
    free(s->same_next);
    free(s->len);
    free(s->need);
    free(s->cand);
    free(s);
}

struct found_rec {
    const word_rec *rec;
    int order; /* position in its first-letter list */
};

static int descending_text(const void *a, const void *b)
{
    const found_rec *x = (const found_rec *)a, *y = (const found_rec *)b;
    int order = strcmp(y->rec->text, x->rec->text);
    return order ? order : x->order - y->order;
}

/* Candidate lists: copies of the records of head[i] that fit the letters,
** inserted with add_entry, so that each list is in byte order of text and
** holds a text once, with the capital and score of its first record. */
static void make_candidates(const char *letters, word_rec *candidates[26])
{
    letter_bag bag;
    fill_bag(&bag, letters);
    char scratch[LINE_SIZE];
    found_rec *found = NULL;
    size_t size = 0;
    for (int i = 0; i < 26; i++) {
        candidates[i] = NULL;
        if (!strchr(letters, 'a' + i))
            continue;
        size_t n = 0;
        for (const word_rec *r = head[i]; r; r = r->next) {
            if (!bag_holds(&bag, r->text) || !in_word(letters, r->text, scratch))
                continue;
            if (n == size) {
                size = size ? 2 * size : 1024;
                found = (found_rec *)xrealloc(found, size * sizeof *found);
            }
            found[n].rec = r;
            found[n].order = (int)n;
            n++;
        }
        /* Fed from the greatest text down, add_entry finds each place at the
        ** front of the list at once; of equal texts the one met first in
        ** head[i] is fed first, and so is the one kept. */
        if (n > 1)
            qsort(found, n, sizeof *found, descending_text);
        for (size_t k = 0; k < n; k++) {
            word_rec *copy = get_rec();
            copy->capital = found[k].rec->capital;
            copy->score = found[k].rec->score;
            memcpy(copy->text, found[k].rec->text, sizeof copy->text);
            candidates[i] = add_entry(candidates[i], copy);
        }
    }
    free(found);
}

/* Prints every set of words that uses up the letters (blanks aside), at
** most count_text words to a line: 0, none or no number means as many as
** the letters have characters, a negative number means no limit. */
static void anag(char *letters, char *count_text)
{
    if (!*letters)
        return;
    int max_words = read_int(count_text);
    if (max_words == 0)
        max_words = (int)strlen(letters);
    for (char *p = letters; *p; p++)
        *p = (char)lower(*p);

    word_rec *candidates[26];
    make_candidates(letters, candidates);

    letter_bag counts;
    fill_bag(&counts, letters);
    bag_layout lay;
    plan_layout(&lay, &counts);
    if (lay.words == 1)
        start_mix<1>(candidates, &lay, &counts, max_words);
    else if (lay.words == 2)
        start_mix<2>(candidates, &lay, &counts, max_words);
    else if (lay.words <= MAX_BAG_WORDS)
        start_mix<MAX_BAG_WORDS>(candidates, &lay, &counts, max_words);
}

/* ------------------------------------------------------------------------
** Words in a letter sequence (-s)
*/

/* Prints the words of one list that the sequence can spell and that fit the
** mask, in list order. */
static void list_words_in(const word_rec *list, const char *sequence, const char *mask)
{
    letter_bag bag;
    fill_bag(&bag, sequence);
    char scratch[LINE_SIZE];
    for (; list; list = list->next)
        if (bag_holds(&bag, list->text) && in_word(sequence, list->text, scratch) &&
            match(list->text, mask))
            print_word(list);
}

/* 1 after a message about the sequence or the mask, else 0. */
static int words_in_seq(char *sequence, char *mask)
{
    if (!*sequence)
        return 0;
    int invalid = 0;
    for (char *p = sequence; *p; p++) {
        *p = (char)lower(*p);
        if (!strchr(vchars, *p)) {
            printf("Invalid character (%c)\n", *p);
            invalid = 1;
            break;
        }
    }
    if (!invalid)
        invalid = check_mask(mask);
    if (invalid)
        return 1;
    if (!*mask)
        strcpy(mask, "*");
    for (int i = 0; i < 26; i++)
        if (strchr(sequence, 'a' + i))
            list_words_in(head[i], sequence, mask);
    return 0;
}

/* ------------------------------------------------------------------------
** What a run keeps
**
** A record that the chosen search can never print or use need not be made,
** and making records is most of the cost of a run. So before loading, the
** search's own tests are set up from the operands: the lists it reads (the
** mask's letter, or all lists for a mask led by a wildcard; the letters of
** "-s" and "-a"), the mask a word must fit, and the letters it must be
** spelled from. A main-dictionary word that fails them makes no record.
** Both files are still read in full, and the output is the same: each
** search visits lists in order and prints or takes only words that pass
** exactly these tests. The exception is a list that receives supplementary
** words, which keeps every record, since where a merged word lands depends
** on all the words before it.
*/

static int keep_by_mask, keep_by_bag;
static char keep_mask[LINE_SIZE];
static letter_bag keep_bag;

/* What any word that fits keep_mask must have, read off the mask once:
** match consumes at least one character for every mask character but "*",
** meets every letter of the mask in the word, takes the characters before
** the first "*" one by one, and makes the letters after the last "*" end
** the word. Cheap to test, it spares most words the full match, which
** stays the judge. */
static struct {
    size_t min_len; /* mask characters other than "*" */
    int exact;      /* no "*": the word is exactly min_len long */
    size_t lead;    /* mask characters before the first "*" */
    size_t tail;    /* letters after the last "*", when they end the mask */
    const char *tail_at;
    uint32_t letters; /* bit i: letter a + i stands in the mask */
} outline;

/* Letters that any word fitting keep_mask holds in a row, so that lines
** without them can be passed over unread: every run of letters in a mask
** is matched by consecutive characters of the word. The first letter of
** the run is left out, since it may meet the word's first character, which
** the file may write in upper case. Empty when no run is long enough to
** be worth the search. */
static char keep_needle[LINE_SIZE];

static void plan_needle(const char *mask)
{
    size_t best = 0, best_len = 0;
    for (size_t i = 0; mask[i];) {
        size_t j = i;
        while (mask[j] >= 'a' && mask[j] <= 'z')
            j++;
        if (j - i > best_len) {
            best = i;
            best_len = j - i;
        }
        i = j > i ? j : i + 1;
    }
    keep_needle[0] = '\0';
    if (best_len >= 3) {
        memcpy(keep_needle, mask + best + 1, best_len - 1);
        keep_needle[best_len - 1] = '\0';
    }
}

static void plan_outline(const char *mask)
{
    size_t len = strlen(mask), stars = 0, lead = len, last = len;
    for (size_t i = 0; i < len; i++) {
        if (mask[i] != '*')
            continue;
        stars++;
        if (lead == len)
            lead = i;
        last = i;
    }
    outline.min_len = len - stars;
    outline.exact = stars == 0;
    outline.lead = lead;
    outline.tail = 0;
    if (stars && !strchr(mask + last, '+'))
        outline.tail = len - last - 1;
    outline.tail_at = mask + len - outline.tail;
    outline.letters = 0;
    for (size_t i = 0; i < len; i++)
        if (mask[i] >= 'a' && mask[i] <= 'z')
            outline.letters |= (uint32_t)1 << (mask[i] - 'a');
}

static int fits_outline(const char *word, size_t len)
{
    if (len < outline.min_len || (outline.exact && len != outline.min_len))
        return 0;
    for (size_t k = 0; k < outline.lead; k++)
        if (keep_mask[k] != '+' && keep_mask[k] != word[k])
            return 0;
    if (!same(word + len - outline.tail, outline.tail_at, outline.tail))
        return 0;
    uint32_t seen = 0;
    for (const char *p = word; *p; p++) {
        unsigned c = (unsigned)(*p - 'a');
        if (c < 26)
            seen |= (uint32_t)1 << c;
    }
    return (seen & outline.letters) == outline.letters;
}

static int worth_keeping(int list, const char *word, size_t len, int merged_later)
{
    if (merged_later || merged_into[list])
        return 1;
    if (keep_by_mask && !(fits_outline(word, len) && match(word, keep_mask)))
        return 0;
    return !keep_by_bag || bag_holds(&keep_bag, word);
}

/* Sets up the tests for option with its operands; no list is wanted when
** the search can only print a message or nothing. */
static void plan_lists(int option, const char *first, const char *second)
{
    char letters[LINE_SIZE];
    for (int i = 0; i < 26; i++)
        wanted[i] = merged_into[i] = 0;
    keep_by_mask = keep_by_bag = 0;
    keep_needle[0] = '\0';

    if (option == 'l' || option == 's') {
        strcpy(keep_mask, option == 'l' ? first : second);
        if (shape_mask(keep_mask) >= 0)
            return;
        if (!*keep_mask)
            strcpy(keep_mask, "*");
        plan_outline(keep_mask);
        plan_needle(keep_mask);
        keep_by_mask = 1;
    }
    if (option == 'l') {
        int c = keep_mask[0];
        for (int i = 0; i < 26; i++)
            wanted[i] = c == '+' || c == '*' || c == 'a' + i;
    }
    if (option == 's' || option == 'a') {
        strcpy(letters, first);
        for (char *p = letters; *p; p++) {
            *p = (char)lower(*p);
            if (*p >= 'a' && *p <= 'z')
                wanted[*p - 'a'] = 1;
        }
        fill_bag(&keep_bag, letters);
        keep_by_bag = 1;
    }
}

/* The needle for reading the main file, unless a list that will take
** supplementary words is read: that one keeps every line. */
static const char *needle_of_main(void)
{
    for (int i = 0; i < 26; i++)
        if (wanted[i] && merged_into[i])
            return NULL;
    return keep_needle[0] ? keep_needle : NULL;
}

/* ------------------------------------------------------------------------
** Command line
*/

static int usage(const char *argv0)
{
    fprintf(stderr, "Usage : %s -a <str> [<no words>] | ", argv0);
    fprintf(stderr, "-l [<mask>] | -s <str> [<mask>]\n");
    return 1;
}

/* A run that finds no word file at all would answer every search with
** nothing, as if no word fitted: say where the files were looked for. */
static int no_word_file(void)
{
    char cwd[PATH_MAX];
    fprintf(stderr, "wordmill: no word file: cannot open %s or %s in %s\n", dict, sdict,
            getcwd(cwd, sizeof cwd) ? cwd : "the current folder");
    return 1;
}

/* The exit status of a run whose status so far is status, once its output
** is out: output that could not be written fails the run. (A reader that
** went away has ended it already, by SIGPIPE.) */
static int finish(int status)
{
    int failed = fflush(stdout) != 0;
    if (!ferror(stdout))
        return status;
    fprintf(stderr, "wordmill: cannot write the output%s%s\n", failed ? ": " : "",
            failed ? strerror(errno) : "");
    return 1;
}

int main(int argc, char *argv[])
{
    char first[LINE_SIZE], second[LINE_SIZE];
    first[0] = second[0] = '\0';

    if (argc <= 2)
        return usage(argc > 0 ? argv[0] : "wordmill");
    /* Refused rather than cut: a cut operand would answer another question. */
    if (strlen(argv[2]) >= LINE_SIZE || (argc > 3 && strlen(argv[3]) >= LINE_SIZE)) {
        fprintf(stderr, "wordmill: an operand is longer than %d characters\n",
                LINE_SIZE - 1);
        return 1;
    }
    int option = argv[1][0] ? argv[1][1] : '\0';
    if (option != 'a' && option != 'l' && option != 's') {
        fprintf(stderr, "wordmill: unknown option '%s'\n", argv[1]);
        return usage(argv[0]);
    }

    if (nice(20) == -1) {
        /* Not fatal: the search merely runs at the priority it has. */
    }

    /* A reader on a pipe, a socket or a terminal sees each line the moment
    ** it is found. Into a file or /dev/null nobody reads while the run goes
    ** on, and a write per line would only cost time: lines leave in blocks. */
    struct stat out;
    line_flush = fstat(STDOUT_FILENO, &out) != 0 || S_ISFIFO(out.st_mode) ||
                 S_ISSOCK(out.st_mode) || isatty(STDOUT_FILENO);

    release_records(); /* of an earlier run in this process, if any */
    for (int i = 0; i < 26; i++)
        head[i] = NULL;
    plan_lists(option, argv[2], argc > 3 ? argv[3] : "");
    FILE *main_file = open_word_file(dict), *supp_file = open_word_file(sdict);
    if (!main_file && !supp_file)
        return no_word_file();
    word_rec *supp = supp_file ? read_supplement(supp_file) : NULL;
    if (main_file)
        init_from_dictionary(main_file);
    add_to_dictionary(supp);

    strcpy(first, argv[2]);
    if (argc > 3)
        strcpy(second, argv[3]);

    int status = 0;
    if (option == 'l')
        status = list_word(first);
    else if (option == 'a')
        anag(first, second);
    else
        status = words_in_seq(first, second);
    return finish(status);
}
