#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer under
# AddressSanitizer and UBSan (CMake, WORDMILL_FUZZ: fuzz/CMakeLists.txt),
# and runs each for a while; `make fuzz` calls it. A run starts from the committed seeds in fuzz/corpus/<target> and
# keeps what it finds in <build>/corpus/<target>, so later runs go on from
# there and the source tree stays as it is. Crash inputs land in
# <build>/artifacts; the full libFuzzer log of each target is
# <build>/fuzz_<target>.log.
#
#   sh fuzz/run.sh [seconds per target]
#
# Environment: FUZZ_SECONDS (60), FUZZ_BUILD (build-fuzz), FUZZ_TARGETS
# (all), CXX (clang++), JOBS (nproc). Needs Debian's clang and
# libclang-rt-14-dev (sh tools/deps.sh fuzz).
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-60}}
build=${FUZZ_BUILD:-build-fuzz}
targets=${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')}
cxx=${CXX:-clang++}
case $cxx in *clang*) ;; *) cxx=clang++ ;; esac

if ! command -v "$cxx" >/dev/null; then
	echo "fuzz: $cxx not found (Debian packages clang and libclang-rt-14-dev)" >&2
	exit 1
fi

# Bytes per input: the searches and the mask need few; the loader meets
# lines of over 64 KiB through its own flag, not through huge inputs.
max_len() {
	case $1 in
	loader | settings | defs) echo 8192 ;;
	search) echo 2048 ;;
	*) echo 512 ;;
	esac
}

CXX=$cxx cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DWORDMILL_FUZZ=ON >/dev/null
# shellcheck disable=SC2046,SC2086
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' $targets) >/dev/null ||
	{ echo "fuzz: building the targets failed" >&2; exit 1; }
mkdir -p "$build/artifacts"

# Records that live to the end of a run are given back by the harness, so
# leak checking stays on: a leak it reports is a real one.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=""
summary=""
for t in $targets; do
	mkdir -p "$build/corpus/$t"
	log="$build/fuzz_$t.log"
	echo "fuzz: $t for $seconds s"
	if "$build/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" \
		-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
		-artifact_prefix="$build/artifacts/$t-" \
		"$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
		status=ok
	else
		status=FAILED
		failed="$failed $t"
		tail -n 60 "$log" >&2
	fi
	runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
	speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
	cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
	summary="$summary$(printf '%-8s %-6s %10s runs %8s/s  cov %s' \
		"$t" "$status" "${runs:-?}" "${speed:-?}" "${cov:-?}")
"
done

printf '\n%s' "$summary"
if [ -n "$failed" ]; then
	echo "fuzz: failed:$failed (inputs in $build/artifacts)" >&2
	exit 1
fi
