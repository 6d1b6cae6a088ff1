// Scans of a block of bytes: the next byte of a value, and whether the
// lines of a block come in list order. Where the C library's memchr is
// vectorised it is used; elsewhere (the ARMv5TE card, whose static C
// library looks byte by byte) they look at a machine word at a time.
#ifndef ENGINE_SCAN_H
#define ENGINE_SCAN_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "basics.h"

// 1 where memchr is vectorised. A build may set it (0 on x86-64 tries the
// card's scans on the desktop).
#ifndef SCAN_BY_LIBRARY
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
#define SCAN_BY_LIBRARY 1
#else
#define SCAN_BY_LIBRARY 0
#endif
#endif

typedef unsigned long scan_word;
// The same, read through a pointer that may alias any bytes: an aligned
// load (memcpy would load byte by byte where alignment is not known).
typedef unsigned long __attribute__((may_alias)) scan_alias;
static const scan_word SCAN_ONES = (scan_word)-1 / 255; // 0x0101...
static const scan_word SCAN_HIGHS = SCAN_ONES << 7;     // 0x8080...

// Whether a byte of w is 0.
static inline int has_zero(scan_word w)
{
	return ((w - SCAN_ONES) & ~w & SCAN_HIGHS) != 0;
}

// The first byte c from p up to end, or NULL: memchr where it is
// vectorised, else a word at a time, inline, the word that holds p read
// whole (most calls find their byte soon: the library's call and its
// byte-wise start would cost more than the look). It may read the bytes
// of the words that hold p and end - 1 outside those: SCAN_SLACK bytes
// more than a buffer's own.
enum { SCAN_SLACK = sizeof(scan_word) };
static inline char *find_byte(const char *p, const char *end, int c)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
	if (!SCAN_BY_LIBRARY) {
		if (p >= end)
			return NULL;
		const scan_word all = SCAN_ONES * (unsigned char)c;
		size_t skew = (uintptr_t)p % sizeof(scan_word);
		const char *w = p - skew;
		scan_word x = *(const scan_alias *)w ^ all;
		// the high bit of the first byte c set: bytes above it may be too
		scan_word at = (x - SCAN_ONES) & ~x & SCAN_HIGHS;
		at &= (scan_word)-1 << (8 * skew); // not the bytes before p
		while (!at) {
			w += sizeof(scan_word);
			if (w >= end)
				return NULL;
			x = *(const scan_alias *)w ^ all;
			at = (x - SCAN_ONES) & ~x & SCAN_HIGHS;
		}
		w += __builtin_ctzl(at) >> 3;
		return w < end ? (char *)w : NULL;
	}
#endif
	return (char *)memchr(p, c, (size_t)(end - p));
}

// Whether each line begun from p up to end (which holds a newline, as a
// guard, and a byte after it) that starts with a letter starts with one
// that is no lower in the alphabet, case aside, than the one before;
// *last: that letter, 'a' at first, updated. p starts a line.
static inline int lines_in_order(const char *p, const char *end, int *last)
{
	int c = *last;
	auto one = [&](unsigned char b) {
		int l = b | 0x20;
		if (l < 'a' || l > 'z')
			return 1;
		if (l < c)
			return 0;
		c = l;
		return 1;
	};
	if (!one((unsigned char)*p))
		return 0;
#if defined(__SSE2__) && SCAN_BY_LIBRARY
	const __m128i nl = _mm_set1_epi8('\n'), low = _mm_set1_epi8(0x20),
	              a = _mm_set1_epi8('a'), letters = _mm_set1_epi8(26);
	__m128i same = _mm_set1_epi8((char)(c - 'a'));
	for (; end - p >= 16; p += 16) {
		// the bytes after: their place in the alphabet, case aside; a
		// newline before one that is a letter other than c's stops the look
		__m128i u = _mm_sub_epi8(
		    _mm_or_si128(_mm_loadu_si128((const __m128i *)(p + 1)), low), a);
		__m128i fine = _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(u, letters), u),
		                            _mm_cmpeq_epi8(u, same));
		__m128i at = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)p), nl);
		if (!_mm_movemask_epi8(_mm_andnot_si128(fine, at)))
			continue;
		for (int k = 0; k < 16; k++) // another letter: one by one
			if (p[k] == '\n' && !one((unsigned char)p[k + 1]))
				return 0;
		same = _mm_set1_epi8((char)(c - 'a'));
	}
#else
	const scan_word all = SCAN_ONES * '\n';
	for (; p < end && (uintptr_t)p % sizeof(scan_word); p++)
		if (*p == '\n' && !one((unsigned char)p[1]))
			return 0;
	// Two words a turn; a byte above a newline may be taken for one (the
	// borrow of has_zero's sum), and its next byte then looked at as a
	// line's first: the look is stricter, never looser.
	auto word = [&](const char *w) {
		scan_word x = *(const scan_alias *)w ^ all;
		return (x - SCAN_ONES) & ~x & SCAN_HIGHS;
	};
	for (; end - p >= 2 * (ptrdiff_t)sizeof(scan_word);
	     p += 2 * sizeof(scan_word)) {
		scan_word at0 = word(p), at1 = word(p + sizeof(scan_word));
		if (!(at0 | at1))
			continue;
		for (int half = 0; half < 2; half++) {
			const char *w = p + half * sizeof(scan_word);
			for (scan_word at = half ? at1 : at0; at; at &= at - 1) {
				int l = w[(__builtin_ctzl(at) >> 3) + 1] | 0x20;
				if (l != c && !one((unsigned char)l))
					return 0;
			}
		}
	}
#endif
	for (; p < end; p++)
		if (*p == '\n' && !one((unsigned char)p[1]))
			return 0;
	*last = c;
	return 1;
}

#endif
