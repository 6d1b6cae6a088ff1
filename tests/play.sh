# shellcheck shell=sh
# Sourced by the scripts that play the real front end as a player would (in
# Xvfb through tests/xwindow.sh, on the emulated handheld, in the benches):
# a folder to play in, and the moves over the letter grid that type a word.
# Each function says by its status whether it worked.
#
#   play_folder RUN_DIR DIR [stand-in]  makes DIR a run folder of links to
#                           RUN_DIR's programs, font, bitmap and word lists
#                           (not the player's SUPP and HIDE), so that the
#                           settings a run changes stay in DIR.
#                           With "stand-in", the engine is instead a script
#                           read from standard input, with no word lists.
#   grid_walk WORD ENTER    sets `walk` to the keys that type WORD's symbols
#                           (letters, "<", "+", "*", "?") on the grid from the
#                           cell `cursor`: Up, Down, Right, and ENTER on each
#                           symbol; leaves `cursor` on the last one

cursor=0

play_folder() {
	mkdir -p "$2/.dictionary" || return 1
	for p_file in 2wordmill font 2wordmill.bmp; do
		ln -s "$1/$p_file" "$2/$p_file" || return 1
	done
	if [ "${3:-}" = stand-in ]; then
		cat >"$2/wordmill" && chmod +x "$2/wordmill"
		return
	fi
	ln -s "$1/wordmill" "$2/wordmill" || return 1
	for p_file in "$1"/.dictionary/*; do
		# The player's own word files stay theirs: not played with.
		case ${p_file##*/} in SUPP | HIDE) continue ;; esac
		[ -e "$p_file" ] && { ln -s "$p_file" "$2/.dictionary/" || return 1; }
	done
	return 0
}

# The grid holds these symbols in rows of five, cell 0 top left, the
# settings' rows above it; moves go up or down within the grid, never round
# through them, and right, wrapping round.
grid_symbols='abcdefghijklmnopqrstuvwxyz<+*?'
grid_walk() {
	p_word=$1
	walk=
	while [ -n "$p_word" ]; do
		p_rest=${p_word#?}
		p_symbol=${p_word%"$p_rest"}
		p_word=$p_rest
		p_prefix=${grid_symbols%%"$p_symbol"*}
		[ "$p_prefix" != "$grid_symbols" ] || return 1
		p_target=${#p_prefix}
		p_down=$((p_target / 5 - cursor / 5))
		p_right=$(((p_target % 5 - cursor % 5 + 5) % 5))
		while [ $p_down -gt 0 ]; do walk="$walk Down" p_down=$((p_down - 1)); done
		while [ $p_down -lt 0 ]; do walk="$walk Up" p_down=$((p_down + 1)); done
		while [ $p_right -gt 0 ]; do walk="$walk Right" p_right=$((p_right - 1)); done
		walk="$walk $2"
		cursor=$p_target
	done
}
